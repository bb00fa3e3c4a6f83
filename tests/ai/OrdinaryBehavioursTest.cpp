/*
 * Sets enemies, chosen by id, against the player in an arena and checks how each behaves: the
 * order of its states, where it goes and what health it costs him. The fixture enters the arena
 * before each test, and the helpers then run the battle until a state or an effect shows. Time
 * limits serve both ways: a wait that must succeed proves that something happens, and one that
 * must fail proves that it does not happen within that time. Exact losses of health show that an
 * attack struck once.
 */
#include "ai/BaseAI.h"
#include "battle/Map.h"
#include "engine/paths/PathFinder.h"
#include "engine/templates/Templates.h"
#include "support/BattleFixture.h"
#include "units/UnitController.h"
#include "units/field/SlowArea.h"
#include "units/field/Trap.h"
#include "units/field/WarningArea.h"
#include "units/projectiles/ArrowFactory.h"

namespace df {
namespace {

using State = BaseAI::State;

constexpr int kIntern = 10101, kSweeper = 10102, kWatcher = 10103, kSnapper = 10104;
constexpr int kDuster = 10202, kBloater = 10203, kSpitter = 10204;
constexpr int kBulwark = 10302, kSentry = 10303, kPylon = 10402, kSlagbull = 10403, kShade = 10501;

class BehaviourTest : public BattleFixture {
 protected:
  BehaviourTest() { EnterArena(); }

  bool Reaches(const EnemyUnit& enemy, State state, float seconds = 10) {
    return RunUntil([&] { return enemy.ai->state() == state; }, seconds);
  }

  /// The next `count` states that the enemy goes through, the present one first.
  std::vector<State> StatesOf(const EnemyUnit& enemy, std::size_t count) {
    // Changes are noted, not time spent, so a state that lasts for many frames appears once.
    std::vector<State> states{enemy.ai->state()};
    EXPECT_TRUE(RunUntil(
        [&] {
          if (enemy.ai->state() != states.back()) states.push_back(enemy.ai->state());
          return states.size() == count;
        },
        30));
    // If time runs out the list is short, and the caller's comparison fails as well.
    return states;
  }

  static int HpLost() { return player().maxHp - player().hp; }
  template <class T>
  static T* OnField() {
    return hub().gameTransform->GetInChildren<T>();
  }
};

TEST_F(BehaviourTest, AFollowerWalksAroundFurnitureAndHurtsByTouch) {
  // Five barrels, 12 apart at x 80, close the straight way from the enemy at x 160 to the player.
  for (const float y : {-24.f, -12.f, 0.f, 12.f, 24.f}) {
    Instantiate(Templates::Find("Barrel"), &hub().currentMap->node(), {80, y, 0});
  }
  // The barrels came after the map, so the path finder has to build again to take them in.
  hub().currentMap->pathFinder()->Build();
  SpawnEnemy(kIntern, {160, 0});
  ASSERT_TRUE(RunUntil([] { return HpLost() > 0; }, 6));
  // The wait stops at the first loss, so this is the harm of a single touch.
  EXPECT_EQ(HpLost(), 8);
}

TEST_F(BehaviourTest, AWandererAlternatesAndStaysOnTheFloor) {
  hub().invincible = true;
  const EnemyUnit& sweeper = SpawnEnemy(kSweeper, {290, 130});
  EXPECT_EQ(StatesOf(sweeper, 4), (std::vector{State::Idle, State::Move, State::Idle, State::Move}));
  EXPECT_FALSE(RunUntil([&] { return !BaseAI::IsFree(sweeper.pos()); }, 20));
  // Being on free floor all the time would also hold for one that stands still; this shows it has
  // gone somewhere.
  EXPECT_GT(glm::distance(sweeper.pos(), Vec3(290, 130, 0)), 10);
}

TEST_F(BehaviourTest, AShooterWaitsForThePlayerThenFiresStepsAsideAndRests) {
  const EnemyUnit& watcher = SpawnEnemy(kWatcher, {300, 0});
  EXPECT_FALSE(Reaches(watcher, State::Attack, 3));
  // Brings him from 300 away, where nothing happened for three seconds, to 200.
  player().SetPosition({100, 0});
  EXPECT_EQ(StatesOf(watcher, 5),
            (std::vector{State::Idle, State::Attack, State::Move, State::Idle, State::Attack}));
  // The list ends as the second attack begins, so only the first shot can have struck.
  EXPECT_EQ(HpLost(), watcher.atk);
  EXPECT_NEAR(glm::distance(watcher.pos(), Vec3(300, 0, 0)), 40, 20);
}

TEST_F(BehaviourTest, ATurretSpreadsItsFanEvenlyAndNeverMoves) {
  const EnemyUnit& sentry = SpawnEnemy(kSentry, {-200, 0});
  ASSERT_TRUE(RunUntil([] { return !ArrowFactory::Instance->arrows().empty(); }));
  const auto fan = ArrowFactory::Instance->arrows();
  ASSERT_EQ(fan.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    // Measured from the middle arrow, so the aim itself does not matter: the five lie at -44, -22,
    // 0, 22 and 44 degrees.
    EXPECT_NEAR(AngleOf(fan[i]->heading()) - AngleOf(fan[2]->heading()), 22.f * (i - 2), 0.01f);
  }
  EXPECT_EQ(StatesOf(sentry, 3), (std::vector{State::Attack, State::Idle, State::Attack}));
  EXPECT_EQ(sentry.pos(), Vec3(-200, 0, 0));
}

TEST_F(BehaviourTest, ALobLeavesAPuddleWhereThePlayerStoodUntilItsOwnerDies) {
  EnemyUnit& spitter = SpawnEnemy(kSpitter, {200, 0});
  ASSERT_TRUE(RunUntil([] { return OnField<Trap>() != nullptr; }));
  // A handle turns false when its object is gone, which a plain pointer could not show after the
  // owner's death.
  const Handle puddle = OnField<Trap>();
  EXPECT_LT(glm::distance(Vec2(puddle->node().position()), Vec2(player().GetTargetPos())), 5);
  // At least, not exactly: the puddle is already there and may have added to the loss.
  EXPECT_GE(HpLost(), spitter.atk);
  spitter.Die();
  Step();
  EXPECT_FALSE(puddle);
}

TEST_F(BehaviourTest, AnAssassinCannotBeHitWhileHiddenAndStrikesFromTheMiddle) {
  hub().invincible = true;
  EnemyUnit& shade = SpawnEnemy(kShade, {300, 140});
  for (int round = 0; round < 3; ++round) {
    ASSERT_TRUE(Reaches(shade, State::Hide));
    shade.Damaged({.value = 5}, &player());
    EXPECT_EQ(shade.hp, shade.maxHp);
    // Clears what the last round fired, so that the three arrows counted below belong to this
    // attack.
    ArrowFactory::Instance->Clear();
    ASSERT_TRUE(Reaches(shade, State::Attack));
    EXPECT_FALSE(shade.hide);
    EXPECT_TRUE((Bounds{{-230, -129}, {169, 70}}.Contains(shade.pos())));
    EXPECT_TRUE(RunUntil([] { return ArrowFactory::Instance->arrows().size() == 3; }, 1));
  }
}

TEST_F(BehaviourTest, AShortRushHurtsOnceAndCoversItsDistance) {
  const EnemyUnit& snapper = SpawnEnemy(kSnapper, {150, 0});
  ASSERT_TRUE(Reaches(snapper, State::RushReady));
  const Vec3 start = snapper.pos();
  EXPECT_NEAR(snapper.Distance(&player()), 80, 2);
  EXPECT_EQ(StatesOf(snapper, 3), (std::vector{State::RushReady, State::Rush, State::Idle}));
  // It sets off about 80 away and covers about 100, so it passes through the player and stops some
  // 20 beyond him, yet hurts him once.
  EXPECT_NEAR(glm::distance(snapper.pos(), start), 100, 6);
  EXPECT_EQ(HpLost(), snapper.atk);
  EXPECT_TRUE(Reaches(snapper, State::RushReady, 3));
}

TEST_F(BehaviourTest, AShortRushEndsAtAWallAllTheSame) {
  // He stands 35 from the enemy, close to the wall. A full rush of 100 from x -270 would end near
  // -370, outside the room, so the rush must end without covering its distance.
  player().SetPosition({-305, 0});
  const EnemyUnit& snapper = SpawnEnemy(kSnapper, {-270, 0});
  ASSERT_TRUE(Reaches(snapper, State::Rush));
  EXPECT_TRUE(Reaches(snapper, State::Idle, 0.5f));
  EXPECT_TRUE(BaseAI::IsFree(snapper.pos()));
}

TEST_F(BehaviourTest, AChargerWarnsRunsThroughThePlayerToTheWallAndHoldsStillInAPause) {
  const EnemyUnit& bull = SpawnEnemy(kSlagbull, {200, 0});
  ASSERT_TRUE(Reaches(bull, State::RushReady));
  EXPECT_TRUE(OnField<WarningArea>());
  ASSERT_TRUE(Reaches(bull, State::Rush));
  Step(5);

  hub().SetPaused(true);
  const Vec3 frozenAt = bull.pos();
  // Time goes on while the battle is paused; the charge, already under way, must not move at all.
  Run(1);
  EXPECT_EQ(bull.pos(), frozenAt);
  hub().SetPaused(false);

  ASSERT_TRUE(Reaches(bull, State::RushDizzy, 2));
  // From x 200 it has run through the player to the far wall, not stopped where he stood.
  EXPECT_NEAR(bull.pos().x, -320, 17);
  EXPECT_EQ(HpLost(), bull.atk);
  EXPECT_EQ(StatesOf(bull, 3), (std::vector{State::RushDizzy, State::Idle, State::RushReady}));
}

TEST_F(BehaviourTest, AChargersWarningGoesWithIt) {
  EnemyUnit& bull = SpawnEnemy(kSlagbull, {200, 0});
  ASSERT_TRUE(Reaches(bull, State::RushReady));
  bull.Die();
  Step();
  EXPECT_FALSE(OnField<WarningArea>());
}

TEST_F(BehaviourTest, ABomberBurstsBesideThePlayerAndSparesItsFellows) {
  const EnemyUnit& bloater = SpawnEnemy(kBloater, {150, 0});
  // Close enough to the player to be caught in the burst: about 25 from where the bomber goes off.
  const EnemyUnit& fellow = SpawnEnemy(kDummy, {30, 25});
  ASSERT_TRUE(RunUntil([&] { return !bloater.live; }));
  EXPECT_NEAR(bloater.Distance(&player()), 29, 1);
  EXPECT_TRUE(OnField<SlowArea>());
  // Gives the burst time to land before the losses are compared.
  Run(1);
  EXPECT_EQ(HpLost(), bloater.atk);
  EXPECT_EQ(fellow.hp, fellow.maxHp);
}

TEST_F(BehaviourTest, ATankerMarchesUpAndStrikesOnceASwing) {
  const EnemyUnit& bulwark = SpawnEnemy(kBulwark, {-120, 0});
  EXPECT_EQ(StatesOf(bulwark, 4), (std::vector{State::Idle, State::Move, State::Attack, State::Idle}));
  EXPECT_EQ(HpLost(), bulwark.atk);
}

TEST_F(BehaviourTest, APoisonDroneSuffersOnlyWhileACloudPowersItsBarrier) {
  EnemyUnit& duster = SpawnEnemy(kDuster, {290, 100});
  // The barrier is part of the enemy's body. Its damage is 40 while a cloud lies on the enemy and
  // 20 without one.
  const Trap& barrier = *duster.unitBody->GetInChildren<Trap>();
  Node& cloud = Instantiate(Templates::Find("PoisonCloud"), hub().gameTransform, duster.pos());
  Run(1.5f);
  EXPECT_EQ(barrier.damage, 40);
  EXPECT_EQ(duster.maxHp - duster.hp, 50);

  cloud.Destroy();
  Run(2);
  EXPECT_EQ(barrier.damage, 20);
  // The same total as before, two seconds on: without the cloud it loses nothing more.
  EXPECT_EQ(duster.maxHp - duster.hp, 50);
  duster.Die();
  EXPECT_FALSE(barrier.node().active());
}

TEST_F(BehaviourTest, APylonShieldsThoseItCameWithUntilItFalls) {
  EnemyUnit& pylon = SpawnEnemy(kPylon, {200, 0});
  // Arrives after the pylon but before any time has run, so it counts as having come with it; the
  // one spawned 0.3 seconds later does not.
  EnemyUnit& early = SpawnEnemy(kDummy, {100, 0});
  Run(0.3f);
  EnemyUnit& late = SpawnEnemy(kDummy, {-100, 0});
  Run(0.3f);
  const Node& bubble = *early.controller->GetNamedObject("Shield");
  EXPECT_TRUE(bubble.active());
  EXPECT_FLOAT_EQ(early.buffManager->defPer, 0.8f);
  EXPECT_EQ(late.buffManager->defPer, 0);
  EXPECT_EQ(pylon.buffManager->defPer, 0);

  pylon.Die();
  // Looked at without a step between, so the shield has to go within the call to Die() itself.
  EXPECT_FALSE(bubble.active());
  EXPECT_EQ(early.buffManager->defPer, 0);
}

TEST_F(BehaviourTest, APylonThatFallsAtOnceShieldsNobody) {
  const EnemyUnit& fellow = SpawnEnemy(kDummy, {100, 0});
  // Falls before time runs at all. The wait that follows is the one after which a living pylon's
  // shield is up, so a shield raised late would show.
  SpawnEnemy(kPylon, {200, 0}).Die();
  Run(0.3f);
  EXPECT_EQ(fellow.buffManager->defPer, 0);
}

TEST_F(BehaviourTest, EveryOrdinaryAttackerHurtsAPlayerWhoStandsStill) {
  for (const ResourceUnit* row : ResourceUnit::GetAll()) {
    // Rows with no behaviour and pylons deal no harm of their own; wanderers are left out below,
    // as they need not come near him.
    const bool harmless = row->aiType == AIType::None || row->aiType == AIType::PylonAI;
    if (row->id >= 20000 || row->boss || harmless || row->aiType == AIType::RandomMoveAI) continue;
    // A new arena and full health for each row, so that neither leftovers nor earlier losses are
    // put down to the next enemy.
    EnterArena();
    player().SetHp(player().maxHp);
    SpawnEnemy(kDummy, {-250, 0});  // Nothing hurts on a cleared stage.
    SpawnEnemy(row->id, {140, 30});
    // The id names the row that failed, and the loop goes on to the others.
    EXPECT_TRUE(RunUntil([] { return HpLost() > 0; }, 8)) << row->id;
  }
}

}  // namespace
}  // namespace df
