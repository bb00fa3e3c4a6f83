#include <gtest/gtest.h>

#include "battle/Map.h"
#include "battle/Scene_Game.h"
#include "battle/Stage.h"
#include "data/UnitKinds.h"
#include "data/tables/ResourceStage.h"
#include "data/tables/ResourceUnit.h"
#include "engine/paths/PathFinder.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "support/BattleFixture.h"
#include "units/EnemyUnit.h"
#include "units/player/PlayerUnit.h"

namespace df {
namespace {

/// Of the places round a pylon from which Van could fire at it, a good share have a clear shot; cover may
/// hide it from the rest.
constexpr float kLeastOpenShare = 1.f / 3;

bool IsPylon(const EnemyUnit& enemy) {
  return enemy.resUnit->aiType == AIType::PylonAI;
}

/// Of the ground around an enemy, within the gun's reach, the share from which a straight shot meets its
/// middle before any wall.
float ShareOfOpenShots(const EnemyUnit& enemy) {
  const Map& map = *Scene_Game::Instance->currentMap;
  const Vec2 middle = enemy.GetCenter();
  int open = 0, places = 0;
  for (const float distance : {80.f, 140.f, 200.f}) {
    for (int degrees = 0; degrees < 360; degrees += 15) {
      const Vec2 from = middle + distance * DirectionOf(static_cast<float>(degrees));
      if (!map.pathFinder()->IsWalkable(from)) continue;
      ++places;
      const auto hits = Physics::RaycastAll(from, -DirectionOf(static_cast<float>(degrees)), distance);
      open += std::ranges::none_of(
          hits, [](const RaycastHit& hit) { return hit.collider->node().name.starts_with("Wall"); });
    }
  }
  return places == 0 ? 0 : static_cast<float>(open) / static_cast<float>(places);
}

/// A pylon shields every other enemy of its room until it falls. Standing in front of them, it is the first
/// that Van meets, so the shield lasts as long as the player takes to break it; behind them, it would last
/// as long as the whole room takes to fight through, and the countdown with it. Nor may it stand where walls
/// keep the shots off it.
TEST(Pylons, OnEveryFieldAPylonIsTheFirstEnemyVanMeetsAndInReachOfHisShots) {
  BattleHarness game;
  game.StartRun(BattleHarness::ArmedSave());
  const auto stages = ResourceStage::GetAll([](const ResourceStage&) { return true; });
  int checked = 0;
  for (std::size_t i = 1; i < stages.size(); ++i) {
    const ResourceStage& row = *stages[i];
    if (row.type != ResourceStage::Type::Field) continue;
    SCOPED_TRACE(row.id);
    game.GoToStage(stages[i - 1]->id);
    game.hub().NextStage();
    ASSERT_TRUE(game.RunUntil([&] { return !game.hub().loadingNextStage() && game.stage().id == row.id; }));

    const EnemyUnit* nearest = nullptr;
    bool pylons = false;
    for (const EnemyUnit* enemy : game.hub().enemies) {
      if (!enemy || !enemy->live) continue;
      pylons = pylons || IsPylon(*enemy);
      if (!nearest || game.player().Distance(enemy) < game.player().Distance(nearest)) nearest = enemy;
    }
    if (!pylons) continue;
    EXPECT_TRUE(IsPylon(*nearest)) << "unit " << nearest->resUnit->id << " stands "
                                   << game.player().Distance(nearest) << " from Van, nearer than any pylon";
    for (const EnemyUnit* enemy : game.hub().enemies) {
      if (enemy && IsPylon(*enemy)) {
        EXPECT_GE(ShareOfOpenShots(*enemy), kLeastOpenShare) << "shots at a pylon meet a wall";
      }
    }
    ++checked;
  }
  EXPECT_GE(checked, 10);
  EXPECT_TRUE(game.TakeErrors().empty());
}

}  // namespace
}  // namespace df
