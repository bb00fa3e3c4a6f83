#include <gtest/gtest.h>

#include "battle/Map.h"
#include "battle/Scene_Game.h"
#include "core/camera/FollowCamera.h"
#include "engine/paths/PathFinder.h"
#include "engine/physics/Physics.h"
#include "engine/templates/Templates.h"
#include "engine/tilemap/TileLayer.h"
#include "support/Harness.h"

namespace df {
namespace {

/// How far from the middle of the view the player may stand when the camera stops at a map's edge.
constexpr float kFarthestOffCentre = 40;
/// The spacing of the places tried, as fine as the path grid.
constexpr float kProbeSpacing = 8;

void ExpectWalledIn(Vec2 start) {
  for (int degrees = 0; degrees < 360; degrees += 5) {
    const auto hits = Physics::RaycastAll(start, DirectionOf(degrees));
    EXPECT_TRUE(
        std::ranges::any_of(hits, [](const RaycastHit& hit) { return hit.collider->node().name == "Wall"; }))
        << "a shot at " << degrees << " degrees finds no wall";
  }
}

void ExpectMarkersInReach(const Node& map, PathFinder& finder, Vec2 start) {
  for (const Node* holder : map.Children()) {
    if (!holder->name.starts_with("Positions")) continue;
    for (const Node* marker : holder->Children()) {
      SCOPED_TRACE(marker->name);
      EXPECT_TRUE(finder.IsWalkable(marker->position())) << "stands in an obstacle";
      // Enemies may stand where only shots reach them.
      if (marker->name.starts_with("EnemySpawn")) continue;
      finder.FindPath(start, marker->position(),
                      [](const PathFinder::Path& path) { EXPECT_FALSE(path.empty()); });
    }
  }
}

TEST(MapsTest, EveryMapIsClosedAndItsMarkersCanBeReached) {
  Harness game;
  int checked = 0;
  for (const auto& name : Templates::AllNames()) {
    if (!name.starts_with("Maps/")) continue;
    SCOPED_TRACE(name);
    Node& map = Instantiate(&Templates::Require(name));
    // A field without a way back names where the player comes in by the stage he comes from.
    const Node* start = map.Find("Positions/StartPosition");
    for (const Node* marker : map.Find("Positions")->Children()) {
      if (!start && marker->name.starts_with("FromStage:")) start = marker;
    }
    ASSERT_NE(start, nullptr);
    auto& finder = map.Add<PathFinder>();
    finder.area = map.GetInChildren<TileLayer>()->localBounds();
    finder.Build();

    ExpectWalledIn(start->position());
    ExpectMarkersInReach(map, finder, start->position());
    map.SetActive(false);
    ++checked;
  }
  EXPECT_GT(checked, 0);
}

// At a wall the camera stops where the map ends; room beyond the walls lets it keep the player near the
// middle of the view, clear of the controls at its corners and the bars along its top.
TEST(MapsTest, TheCameraCanKeepThePlayerNearTheMiddleWhereverThePlayerStands) {
  Harness game;
  game.LoadScene("Scene_Game");
  const FollowCamera& camera = *Scene_Game::Instance->followCamera;
  for (const auto& name : Templates::AllNames()) {
    if (!name.starts_with("Maps/")) continue;
    SCOPED_TRACE(name);
    Node& root = Instantiate(&Templates::Require(name));
    Map& map = root.Require<Map>();
    map.Init(true, true);
    map.pathFinder()->Build();

    const Bounds reach{camera.minBounds - kFarthestOffCentre, camera.maxBounds + kFarthestOffCentre};
    int strays = 0;
    std::optional<Vec2> first;
    for (float x = map.bounds().min.x; x <= map.bounds().max.x; x += kProbeSpacing) {
      for (float y = map.bounds().min.y; y <= map.bounds().max.y; y += kProbeSpacing) {
        if (!map.pathFinder()->IsWalkable({x, y}) || reach.Contains({x, y})) continue;
        ++strays;
        if (!first) first = Vec2(x, y);
      }
    }
    EXPECT_EQ(strays, 0) << "the first at (" << (first ? first->x : 0) << ", " << (first ? first->y : 0)
                         << "), with the camera's middle kept within (" << camera.minBounds.x << ", "
                         << camera.minBounds.y << ") to (" << camera.maxBounds.x << ", " << camera.maxBounds.y
                         << ")";
    root.SetActive(false);
  }
}

}  // namespace
}  // namespace df
