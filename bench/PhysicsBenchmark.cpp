#include <benchmark/benchmark.h>

#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/paths/PathFinder.h"
#include "engine/physics/Physics.h"
#include "engine/tilemap/TileLayer.h"
#include "support/Harness.h"

namespace df {
namespace {

constexpr float kTile = 32;

/// A walled hall of about 1,000 by 600 units, or several of them side by side without walls between. Long
/// baffles hang alternately from its top and its bottom.
Bounds SpawnHall(Harness& game, int lengths) {
  const int columns = 32 * lengths, rows = 19;
  std::string cells;
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const bool rim = row == 0 || row == rows - 1 || column == 0 || column == columns - 1;
      const bool baffle = (column % 16 == 4 && row < 13) || (column % 16 == 12 && row > 5);
      cells += rim || baffle ? "1," : "0,";
    }
  }
  const auto markup = fmt::format(
      R"(<Node template="WallTiles"><TileLayer columns="{}" palette="Office_24" cells="{}"/></Node>)",
      columns, cells);
  return game.Spawn(markup).Require<TileLayer>().localBounds();
}

/// Goes straight, and turns round at the edges of an area.
struct Mover {
  Node* node;
  Vec2 velocity;

  void Advance(const Bounds& area) {
    const Vec2 place = Vec2(node->position()) + velocity * Time::kStep;
    for (int axis = 0; axis < 2; ++axis) {
      if (place[axis] < area.min[axis]) velocity[axis] = std::abs(velocity[axis]);
      if (place[axis] > area.max[axis]) velocity[axis] = -std::abs(velocity[axis]);
    }
    node->SetPosition(place);
  }
};

/// 30 bodies and 300 shots for each length of hall. The budget is 0.5 ms for one, and 12 times that time for
/// ten.
void PhysicsStep(benchmark::State& state) {
  Harness game;
  const int lengths = static_cast<int>(state.range(0));
  const Bounds hall = SpawnHall(game, lengths);
  const Bounds floor{hall.min + kTile, hall.max - kTile};
  std::vector<Mover> movers;
  const auto spawn = [&](int count, float speed, std::string_view markup) {
    for (int i = 0; i < count * lengths; ++i) {
      Node& node = game.Spawn(markup);
      node.SetPosition(
          Vec2{Random::Range(floor.min.x, floor.max.x), Random::Range(floor.min.y, floor.max.y)});
      movers.push_back({&node, DirectionOf(Random::Range(0.f, 360.f)) * speed});
    }
  };
  spawn(30, 80, R"(<Node layer="EnemyMove"><Body/><CircleCollider radius="10"/>
      <Node layer="Enemy"><BoxCollider isTrigger="true" size="24 32" offset="0 16"/></Node></Node>)");
  spawn(300, 300, R"(<Node layer="Arrow"><CircleCollider isTrigger="true" radius="4"/></Node>)");

  for (auto _ : state) {
    for (Mover& mover : movers) mover.Advance(floor);
    Physics::Step();
  }
}
BENCHMARK(PhysicsStep)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

/// From corner to corner round four baffles, which has nearly every cell searched. The budget is 0.5 ms.
void PathAcrossTheMap(benchmark::State& state) {
  Harness game;
  auto& finder = game.Spawn("<Node/>").Add<PathFinder>();
  finder.area = SpawnHall(game, 1);
  finder.Build();
  const Vec2 corner = finder.area.max - 1.5f * kTile;
  const Callback<void(PathFinder::Path)> check = finder.Owned([&state](const PathFinder::Path& path) {
    if (path.empty()) state.SkipWithError("no way was found");
  });
  for (auto _ : state) finder.FindPath({-corner.x, corner.y}, {corner.x, -corner.y}, check);
}
BENCHMARK(PathAcrossTheMap)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace df
