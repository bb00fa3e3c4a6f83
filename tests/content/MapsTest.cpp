#include <fmt/format.h>
#include <gtest/gtest.h>

#include <charconv>
#include <deque>
#include <map>
#include <set>

#include "battle/Map.h"
#include "battle/Scene_Game.h"
#include "core/camera/FollowCamera.h"
#include "engine/paths/PathFinder.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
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

/// The number of a look's tile, "Office_104" giving 104; -1 for an empty cell.
int TileNumber(const Sprite* tile) {
  if (!tile) return -1;
  const std::string_view name = tile->name;
  int number = -1;
  const std::string_view digits = name.substr(name.rfind('_') + 1);
  std::from_chars(digits.data(), digits.data() + digits.size(), number);
  return number;
}

/// The look that a map's tiles come from.
std::string LookOf(const TileLayer& layer) {
  for (int row = 0; row < layer.rows(); ++row) {
    for (int column = 0; column < layer.columns(); ++column) {
      if (const Sprite* tile = layer.TileAt(column, row)) return tile->name.substr(0, tile->name.rfind('_'));
    }
  }
  return {};
}

/// The mean colour of a sprite drawn alone, one unit to a pixel.
std::array<double, 3> MeanColour(Harness& game, std::string_view sprite) {
  Node& shown = game.Spawn(fmt::format(R"(<Node name="Shown"><SpriteRenderer sprite="{}"/></Node>)", sprite));
  const Bounds area = Sprites::Find(sprite)->bounds();
  const Picture picture = game.Capture();
  shown.Destroy();
  std::array<double, 3> sum{};
  int count = 0;
  const Vec2 middle = Screen::size() / 2.f;
  for (float x = area.min.x + 2; x < area.max.x - 2; ++x) {
    for (float y = area.min.y + 2; y < area.max.y - 2; ++y, ++count) {
      const Pixel pixel = picture.At(middle + Vec2(x, y));
      sum = {sum[0] + pixel.r, sum[1] + pixel.g, sum[2] + pixel.b};
    }
  }
  return {sum[0] / count, sum[1] / count, sum[2] / count};
}

// Beyond the outer wall every map shows only its look's surroundings, dressed by its own name: no plain wall
// top stands out of the dark there, and no corner of one map is dressed like a corner of another.
TEST(MapsTest, BeyondTheWallsLiesOneDarknessDressedDifferentlyInEveryMap) {
  constexpr int kSurroundings = 104, kLastSurrounding = 125, kWallTops = 102, kCornerColumns = 8,
                kCornerRows = 5;
  Harness game;
  std::set<std::string> looks;
  std::map<std::vector<int>, std::string> corners;
  for (const auto& name : Templates::AllNames()) {
    if (!name.starts_with("Maps/")) continue;
    SCOPED_TRACE(name);
    Node& map = Instantiate(&Templates::Require(name));
    const TileLayer& wall = map.Find("Wall")->Require<TileLayer>();
    looks.insert(LookOf(wall));

    // What lies beyond the wall is reached from the map's edge without crossing it.
    const int columns = wall.columns(), rows = wall.rows();
    std::vector<bool> beyond(static_cast<std::size_t>(columns * rows));
    std::deque<std::pair<int, int>> open;
    const auto reach = [&](int column, int row) {
      if (column < 0 || row < 0 || column >= columns || row >= rows || beyond[row * columns + column] ||
          TileNumber(wall.TileAt(column, row)) < kWallTops)
        return;
      beyond[row * columns + column] = true;
      open.emplace_back(column, row);
    };
    for (int column = 0; column < columns; ++column) reach(column, 0), reach(column, rows - 1);
    for (int row = 0; row < rows; ++row) reach(0, row), reach(columns - 1, row);
    int strays = 0;
    while (!open.empty()) {
      const auto [column, row] = open.front();
      open.pop_front();
      const int tile = TileNumber(wall.TileAt(column, row));
      strays += tile < kSurroundings || tile > kLastSurrounding;
      reach(column + 1, row), reach(column - 1, row), reach(column, row + 1), reach(column, row - 1);
    }
    EXPECT_EQ(strays, 0) << "cells beyond the wall that are not the look's surroundings";

    for (const auto& [left, top] : {std::pair{0, 0},
                                    {columns - kCornerColumns, 0},
                                    {0, rows - kCornerRows},
                                    {columns - kCornerColumns, rows - kCornerRows}}) {
      std::vector<int> corner;
      for (int row = top; row < top + kCornerRows; ++row) {
        for (int column = left; column < left + kCornerColumns; ++column)
          corner.push_back(TileNumber(wall.TileAt(column, row)));
      }
      const auto [same, added] = corners.emplace(corner, name);
      EXPECT_TRUE(added) << "a corner at (" << left << ", " << top << ") is dressed as one of "
                         << same->second;
    }
    map.SetActive(false);
  }
  ASSERT_FALSE(looks.empty());

  // A wall's plain top is as dark as the surroundings, so that the dark beyond the wall is one.
  game.Spawn(R"(<Node name="Camera"><Camera orthographicSize="360" backgroundColor="#f0f"/></Node>)");
  game.SetWindowSize({1280, 720});
  for (const std::string& look : looks) {
    SCOPED_TRACE(look);
    const auto top = MeanColour(game, look + "_" + std::to_string(kWallTops));
    const auto dark = MeanColour(game, look + "_" + std::to_string(kSurroundings));
    for (int channel = 0; channel < 3; ++channel) EXPECT_NEAR(top[channel], dark[channel], 1.5) << channel;
  }
}

}  // namespace
}  // namespace df
