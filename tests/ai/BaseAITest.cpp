/*
 * Checks the behaviour that enemies share through BaseAI: timed and queued actions, the alarm that
 * passes between neighbours, what a death leaves behind, and when a rush is blocked. The action
 * tests drive a Recorder by hand with Step, while the others spawn enemies in an arena and let the
 * battle run. Two unit rows added by the fixture fix the sight and alarm distances on which the
 * positions in the tests depend.
 */
#include "ai/BaseAI.h"

#include "ai/Agent.h"
#include "support/BattleFixture.h"
#include "units/field/SlowArea.h"
#include "units/field/WarningArea.h"
#include "units/projectiles/ArrowFactory.h"

namespace df {
namespace {

using State = BaseAI::State;

/// Counts its hooks and decides nothing.
class Recorder : public BaseAI {
 public:
  using BaseAI::BaseAI;
  // Holds the states in the order they were started, so that a test can compare the whole sequence
  // at once.
  std::vector<State> started;
  int ends = 0;

 protected:
  void OnActionStart(AIAction action) override { started.push_back(action.state); }
  void OnActionEnd(AIAction) override { ++ends; }
};

class BaseAITest : public BattleFixture {
 protected:
  static constexpr int kListener = 90001;
  static constexpr int kSplitter = 90002;

  // The listener has speed 0, so the distances chosen in the tests do not change while it reacts.
  // It sees 60 units far and its alarm carries 50.
  BaseAITest() {
    AddRows("Units", R"(
      <Unit ID="90001"><Prefab>Intern</Prefab><AI>FollowMoveAI</AI><Hp>100</Hp><Speed>0</Speed>
        <Sight>60</Sight><SplashAggro>50</SplashAggro></Unit>
      <Unit ID="90002"><Prefab>Culture</Prefab><AI>FollowMoveAI</AI>
        <SpawnEnemyAfterDie>true</SpawnEnemyAfterDie><SpawnEnemy>90000</SpawnEnemy>
        <SpawnEnemyCount>3</SpawnEnemyCount><SpawnSlowAreaAfterDie>true</SpawnSlowAreaAfterDie></Unit>)");
    EnterArena();
  }
};

// A negative time marks an action as open-ended, so even 100 seconds do not end it. The Move of 1
// second has 0.4 left after the first step and ends in the second. No other action follows, so the
// third step ends it again and the count is 2.
TEST_F(BaseAITest, ActionsEndByTimeUnlessOpenEndedAndASpentOneEndsAgain) {
  Recorder ai(SpawnEnemy(kDummy, {200, 0}));
  ai.Do(State::Idle, -0.5f).Step(100);
  EXPECT_EQ(ai.ends, 0);

  ai.Do(State::Move, 1).Step(0.6f);
  EXPECT_EQ(ai.ends, 0);
  ai.Step(0.6f);
  ai.Step(0.1f);
  EXPECT_EQ(ai.ends, 2);
}

TEST_F(BaseAITest, QueuedActionsFollowInOrderUntilOneIsStartedDirectly) {
  Recorder ai(SpawnEnemy(kDummy, {200, 0}));
  ai.Do(State::Idle, 0).Next({State::Move, 0}).Next({State::Attack, 0}).Next({State::Stun, 0});
  ai.Step(1);
  ai.Step(1);
  // Starting an action directly drops what is still queued, which is why Stun is missing from the
  // list below.
  ai.Do(State::Hide, 0).Step(1);
  EXPECT_EQ(ai.started, (std::vector{State::Idle, State::Move, State::Attack, State::Hide}));
}

TEST_F(BaseAITest, TheAlarmRunsAlongAChainInOneFrame) {
  std::vector<EnemyUnit*> chain;
  // The gaps of 45 lie within the alarm distance of 50, but the one from 145 to 200 is 55, so the
  // alarm stops before the last enemy.
  for (const float x : {55.f, 100.f, 145.f}) chain.push_back(&SpawnEnemy(kListener, {x, 0}));
  const EnemyUnit& apart = SpawnEnemy(kListener, {200, 0});
  Step();
  for (const EnemyUnit* enemy : chain) EXPECT_EQ(enemy->target, &player());
  EXPECT_FALSE(apart.target);
}

TEST_F(BaseAITest, OnlyThePlayersHitsRaiseTheAlarmAndEachOneDoes) {
  EnemyUnit& victim = SpawnEnemy(kListener, {200, 0});
  victim.Damaged({.value = 1}, &victim);
  victim.Damaged({.value = 1}, nullptr);
  EXPECT_FALSE(victim.target);

  victim.Damaged({.value = 1}, &player());
  // The latecomer arrives after the first hit and stands 40 units away, so only the second hit can
  // have alerted it.
  const EnemyUnit& latecomer = SpawnEnemy(kListener, {240, 0});
  victim.Damaged({.value = 1}, &player());
  EXPECT_EQ(latecomer.ai->state(), State::Move);
}

TEST_F(BaseAITest, AnEnemyKilledUnawaresAlertsItsFellowsButStartsNothing) {
  for (const int id : {10403, 10103}) {
    EnemyUnit& victim = SpawnEnemy(id, {290, 100});
    const EnemyUnit& witness = SpawnEnemy(kListener, {290, 60});
    victim.Damaged({.value = 9999}, &player());
    EXPECT_TRUE(witness.target);
    EXPECT_FALSE(hub().gameTransform->GetInChildren<WarningArea>());
    Run(2);
    EXPECT_EQ(victim.ai->state(), State::Idle);
    EXPECT_TRUE(ArrowFactory::Instance->arrows().empty());
  }
}

TEST_F(BaseAITest, ASplitterLeavesARowOfBroodAndTheStageWaitsForThem) {
  SpawnEnemy(kSplitter, {200, 50}).Die();
  ASSERT_EQ(hub().enemies.size(), 4u);
  // The row is centred on the place of death at x = 200, which gives 180, 200 and 220. Index 0 is
  // still the dead splitter, hence i + 1.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(hub().enemies[i + 1]->pos(), Vec3(180 + 20 * i, 50, 0));
  EXPECT_TRUE(hub().gameTransform->GetInChildren<SlowArea>());
  EXPECT_FALSE(stage().cleared);
  KillEnemies();
  EXPECT_TRUE(stage().cleared);
}

TEST_F(BaseAITest, FurnitureBlocksARushAndUnitsDoNot) {
  EnemyUnit& rusher = SpawnEnemy(kListener, {150, 0});
  rusher.SetTarget(&player());
  SpawnEnemy(kDummy, {100, 0});
  EXPECT_TRUE(rusher.ai->CanRush());
  Spawn(R"(<Node template="Barrel" position="50 0"/>)", hub().gameTransform);
  EXPECT_FALSE(rusher.ai->CanRush());
}

TEST_F(BaseAITest, AnAgentHandsOutTargetsWithoutStartingActions) {
  EnemyUnit& steered = SpawnEnemy(kDummy, {200, 0});
  const EnemyUnit& fellow = SpawnEnemy(kListener, {240, 0});
  auto& agent = steered.node().Add<Agent>();
  agent.Init(steered);
  agent.FindTarget();
  EXPECT_FALSE(steered.target);
  agent.HandleDamaged(&player());
  EXPECT_TRUE(steered.target && fellow.target);
  // The fellow has a target but stays idle, whereas an alarm raised through Damaged sets such a
  // listener moving.
  EXPECT_EQ(fellow.ai->state(), State::Idle);
}

}  // namespace
}  // namespace df
