#include <gtest/gtest.h>

#include "engine/paths/PathFinder.h"
#include "engine/physics/Physics.h"
#include "engine/templates/Templates.h"
#include "engine/tilemap/TileLayer.h"
#include "support/Harness.h"

namespace df {
namespace {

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
    const Node* start = map.Find("Positions/StartPosition");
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

}  // namespace
}  // namespace df
