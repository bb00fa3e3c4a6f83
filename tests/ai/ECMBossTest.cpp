/*
 * Checks the boss of stage 120 from the outside: its fans of five shots, its dash, and its death
 * in the middle of an attack. Stopping the boss or moving the player next to it decides which
 * attack comes, and the tests then follow its states in order.
 */
#include <gmock/gmock.h>

#include "ai/BaseAI.h"
#include "engine/scene/Scene.h"
#include "support/BattleFixture.h"
#include "units/projectiles/Arrow.h"

namespace df {
namespace {

using State = BaseAI::State;

class ECMBossTest : public BattleFixture {
 protected:
  ECMBossTest() { GoToStage(120); }

  static EnemyUnit& boss() { return *hub().enemies.at(0); }
  bool Reaches(State state) {
    return RunUntil([state] { return boss().ai->state() == state; });
  }
  static std::vector<Arrow*> Shots() { return Scene::Get().root().GetAllInChildren<Arrow>(); }
};

TEST_F(ECMBossTest, ChaseThatRunsOutEndsInFansOfFive) {
  boss().speed = 0;
  ASSERT_TRUE(Reaches(State::Attack));
  ASSERT_TRUE(RunUntil([] { return !Shots().empty(); }));
  const Vec2 muzzle = Shots().front()->node().position();
  const float toPlayer = AngleOf(Vec2(player().GetTargetPos()) - muzzle);
  // The shots need time to fly apart, because their angles are read from their positions relative
  // to the muzzle.
  Run(0.3f);

  // The remainder folds differences into -180 to 180, so 345 degrees counts as -15.
  std::vector<float> offsets;
  for (const Arrow* shot : Shots())
    offsets.push_back(std::remainder(AngleOf(Vec2(shot->node().position()) - muzzle) - toPlayer, 360.f));
  EXPECT_THAT(offsets, testing::Pointwise(testing::FloatNear(2.5f), {-30, -15, 0, 15, 30}));
  EXPECT_TRUE(Reaches(State::Idle));
  EXPECT_TRUE(Reaches(State::Trace));
}

TEST_F(ECMBossTest, DashIsAimedOnceAndHurtsOnce) {
  const Vec2 start = boss().pos();
  player().SetPosition(start - Vec2(100, 0));
  const int hp = player().hp;
  ASSERT_TRUE(Reaches(State::RushReady));
  // Read when the boss makes ready, since it may have moved before that and the 220 units belong
  // to the dash alone.
  const Vec2 from = boss().pos();
  ASSERT_TRUE(Reaches(State::Rush));
  ASSERT_TRUE(Reaches(State::Idle));
  EXPECT_NEAR(from.x - boss().pos().x, 220, 12);
  EXPECT_EQ(hp - player().hp, 18);

  player().SetPosition(boss().pos());
  Run(0.8f);
  EXPECT_EQ(hp - player().hp, 18) << "it is harmless while it rests";
}

TEST_F(ECMBossTest, DeathInMidAttackStopsItAndClearsTheStage) {
  ASSERT_TRUE(Reaches(State::Attack));
  KillEnemies();
  Run(2);
  EXPECT_TRUE(Shots().empty());
  EXPECT_TRUE(stage().cleared);
}

}  // namespace
}  // namespace df
