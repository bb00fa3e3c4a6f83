#include <gtest/gtest.h>

#include "battle/Stage.h"
#include "data/UnitKinds.h"
#include "data/tables/ResourceStage.h"
#include "data/tables/ResourceUnit.h"
#include "support/BattleFixture.h"
#include "units/EnemyUnit.h"
#include "units/player/PlayerUnit.h"

namespace df {
namespace {

bool IsPylon(const EnemyUnit& enemy) {
  return enemy.resUnit->aiType == AIType::PylonAI;
}

/// A pylon shields every other enemy of its room until it falls. Standing in front of them, it is the first
/// that Van meets, so the shield lasts as long as the player takes to break it; behind them, it would last
/// as long as the whole room takes to fight through, and the countdown with it.
TEST(Pylons, OnEveryFieldAPylonIsTheEnemyNearestToWhereVanComesIn) {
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
    ++checked;
  }
  EXPECT_GE(checked, 10);
  EXPECT_TRUE(game.TakeErrors().empty());
}

}  // namespace
}  // namespace df
