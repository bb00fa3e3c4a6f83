/*
 * Runs the bosses of the stage table through their attack cycles and then cuts their fights short.
 * The tests wait for a state or for the next shots and compare angles, counts and damage, often
 * after placing the player to provoke one kind of attack. Since a wait carries the fight forward,
 * the order of the checks is the order of the boss's own cycle. A parameterized suite at the end
 * pairs stages with ways of ending and checks that nothing threatens the player afterwards.
 */
#include <gmock/gmock.h>

#include "battle/Game.h"
#include "battle/SkillUnit.h"
#include "core/timers/WorkTimer.h"
#include "engine/base/Time.h"
#include "screens/hud/GameOverPanel.h"
#include "support/BossFixture.h"
#include "units/NPCUnit.h"
#include "units/field/Trap.h"
#include "units/field/WarningArea.h"
#include "units/field/WorldObject.h"

namespace df {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::Ge;
using testing::IsEmpty;
using testing::Le;
using testing::Pointwise;

// Pointwise passes pairs of actual and expected angle, which may differ by one degree. The
// difference is not wrapped at a full turn, so this suits only angles well away from the seam.
MATCHER(NearAngle, "") {
  return std::abs(std::get<0>(arg) - std::get<1>(arg)) <= 1;
}

using BossFightsTest = BossFixture;

TEST_F(BossFightsTest, EcmPrintsFansAtADistanceAndDashesUpClose) {
  Fight(120);
  // Without speed the boss cannot close in, so it has to attack from a distance. The old value is
  // put back below for the dash.
  const float speed = std::exchange(boss().speed, 0);
  EXPECT_THAT(NextShotAngles(), Pointwise(NearAngle(), {-30, -15, 0, 15, 30}));
  ASSERT_TRUE(Reaches(State::Trace));
  Run(2.5f);
  // Shots still in flight could hit during the dash and spoil the damage count that follows.
  for (Arrow* shot : All<Arrow>()) shot->Die(true);

  boss().speed = speed;
  player().SetPosition(boss().pos() - Vec3(100, 0, 0));
  const int before = damageTaken();
  ASSERT_TRUE(Reaches(State::RushReady));
  const Vec2 from = boss().pos();
  EXPECT_EQ(CountDashes(), 1);
  EXPECT_NEAR(from.x - boss().pos().x, 220, 12);
  player().SetPosition(boss().pos());
  Run(0.8f);
  // The player was moved onto the resting boss after the dash, so a total of 18 covers both the
  // single hit and the harmless touch.
  EXPECT_EQ(damageTaken() - before, 18) << "a dash hurts once, and a resting boss not at all";
}

TEST_F(BossFightsTest, RabbitTurnsEverySecondFanAndBeginsEachAttackStraight) {
  Fight(209);
  // The second fan is turned by 5 degrees, to -25, -10, 5, 20 and 35. The third is straight again,
  // and so is the fourth, which opens a new attack. Had the alternation run on across the rest, it
  // would have been turned.
  for (const int turn : {0, 5, 0, 0}) {
    EXPECT_THAT(NextShotAngles(), Pointwise(NearAngle(), {turn - 30, turn - 15, turn, turn + 15, turn + 30}));
  }
  ASSERT_TRUE(Reaches(State::Idle));
  const double restStart = Time::now();
  ASSERT_TRUE(Reaches(State::Attack));
  EXPECT_NEAR(Time::now() - restStart, 2, 0.05);
}

TEST_F(BossFightsTest, NoxLosesHerMaskInHerOwnCloudsAndThenPoisonsHerself) {
  Fight(220);
  EXPECT_EQ(HitFor(100), 30);
  EXPECT_THAT(NextShotAngles(), Pointwise(NearAngle(), {0}));
  EXPECT_THAT(NextShotAngles(), ElementsAre(AllOf(Ge(29), Le(64))));
  EXPECT_THAT(NextShotAngles(), ElementsAre(AllOf(Ge(-64), Le(-29))));

  // The player leads her from cloud to cloud.
  const auto unmasked = [&] {
    if (const Node* cloud = hub().gameTransform->Find("PoisonCloud")) player().SetPosition(cloud->position());
    return hub().noxMaskDeadIcon->active();
  };
  const double start = Time::now();
  ASSERT_TRUE(RunUntil(unmasked, 120));
  // Fifteen checks have fourteen gaps between them, so 14 seconds is the lower bound.
  EXPECT_GE(Time::now() - start, 14) << "it takes fifteen checks";
  // The same hit of 100 did 30 at the start, so losing the mask turns a strong resistance into
  // double damage.
  EXPECT_EQ(HitFor(100), 200);

  boss().ai->SetBarrierPowered(false);
  const int hp = boss().hp;
  ASSERT_TRUE(RunUntil([&] { return boss().hp < hp; }, 1.1f));
  // A dose of poison takes 2 or 4 percent of the full hit points. Both are accepted, since the
  // wait may end on either.
  EXPECT_THAT(hp - boss().hp, testing::AnyOf(boss().maxHp / 50, boss().maxHp / 25));
  KillEnemies();
  Run(2);
  EXPECT_FALSE(hub().gameTransform->Find("Poison") || hub().gameTransform->Find("PoisonCloud"));
  // Where it fell, in front of its wreck or beside it.
  EXPECT_LT(glm::distance(Vec2(hub().npcs.at(0)->pos()), Vec2(boss().pos())), 150);
  EXPECT_LE(hub().npcs.at(0)->pos().y, boss().pos().y);
}

TEST_F(BossFightsTest, CaptainAlternatesRifleAndGrenadesAndLungesThreeTimes) {
  Fight(309);
  boss().speed = 0;
  for (const auto type : {Arrow::Type::Bullet, Arrow::Type::Parabola, Arrow::Type::Bullet}) {
    EXPECT_EQ(NextShots().at(0)->type(), type);
    // The attack must be over before the next check, or a second shot of the same kind could be
    // taken for the next attack.
    ASSERT_TRUE(Reaches(State::Idle));
  }
  EXPECT_GT(damageTaken(), 0);
  player().SetPosition(boss().pos() - Vec3(60, 0, 0));
  EXPECT_EQ(CountDashes(), 3);
  player().SetPosition(Vec2(-300, 0));
  EXPECT_TRUE(Reaches(State::Attack));
}

TEST_F(BossFightsTest, GolemAnnouncesShotsRocksAndASlamInTurn) {
  Fight(409);
  // Waiting for a rest and then for an attack makes sure that a new attack has just begun, so the
  // warnings counted belong to it.
  const auto announce = [&] {
    EXPECT_TRUE(Reaches(State::Idle) && Reaches(State::Attack));
    return All<WarningArea>().size();
  };
  EXPECT_EQ(announce(), 3);
  const double announced = Time::now();
  EXPECT_EQ(NextShots().size(), 3);
  EXPECT_NEAR(Time::now() - announced, 0.3, 0.04);

  EXPECT_EQ(announce(), 4);
  const int before = damageTaken();
  Run(0.4f);
  EXPECT_EQ(All<SkillUnit>().size(), 4);
  Run(0.8f);
  EXPECT_GT(damageTaken(), before) << "one rock is for the player";

  EXPECT_EQ(announce(), 1);
  // The player steps into the middle of the single warning, so the slam deals the boss's full
  // attack value. It also brings two more enemies, which with the boss makes three.
  player().SetPosition(All<WarningArea>()[0]->node().position());
  const int beforeSlam = damageTaken();
  Run(0.35f);
  EXPECT_EQ(damageTaken() - beforeSlam, boss().atk);
  EXPECT_EQ(hub().enemies.size(), 3);

  EXPECT_EQ(announce(), 3);
  // The attack in progress has announced three places. Two extra events raised by hand ask for
  // rocks at the wrong moment, and still no more than three may appear.
  for (int i = 0; i < 2; ++i) boss().HandleEvent("ShootSkill");
  EXPECT_EQ(All<SkillUnit>().size(), 3) << "rocks out of turn fall only where there was a warning";
}

// What the shield stops is not lost: under steady fire the weakest amplifier gives way first and then the
// other, so the player's own damage shortens both shielded phases.
TEST_F(BossFightsTest, SteadyFireOnAtlasWearsItsAmplifiersDownOneAtATime) {
  Fight(420);
  // The pointers are kept for the whole test and read after an amplifier is broken, so broken ones
  // must stay in memory with 0 hit points.
  const auto amplifiers = All<WorldObject>();
  ASSERT_EQ(amplifiers.size(), 2);
  const auto standing = [&] {
    return std::ranges::count_if(amplifiers, [](auto* one) { return one->hp() > 0; });
  };
  // Each check fires a hit of 40 before it counts, so the wait itself is the steady fire. It fails
  // if the wanted number is not reached within 5 seconds.
  const auto fireUntil = [&](long left) {
    return RunUntil(
        [&] {
          boss().Damaged({.value = 40}, &player());
          return standing() == left;
        },
        5);
  };
  ASSERT_TRUE(fireUntil(1));
  const WorldObject& other = **std::ranges::find_if(amplifiers, [](auto* one) { return one->hp() > 0; });
  // With one amplifier gone the other must keep over three quarters of its hit points, which rules
  // out damage being split evenly.
  EXPECT_GT(other.hp(), other.maxHp() * 3 / 4) << "both were worn at once";
  // The shield takes 10 of the 13 with one amplifier standing, and nothing once both are broken.
  EXPECT_EQ(HitFor(13), 3);
  ASSERT_TRUE(fireUntil(0));
  EXPECT_EQ(HitFor(13), 13);
}

TEST_F(BossFightsTest, AtlasBreaksItsOwnAmplifiersAndGrowsWilder) {
  Fight(420);
  const auto gunShots = [&] {
    EXPECT_TRUE(Reaches(State::Attack));
    // A shot is seen on many steps while it flies, so the set of object ids counts it once.
    std::set<ObjectId> shots;
    EXPECT_TRUE(RunUntil([&] {
      for (const Arrow* shot : All<Arrow>()) shots.insert(shot->objectId());
      return boss().ai->state() != State::Attack;
    }));
    return shots.size();
  };
  // The player hides behind an amplifier until it is in pieces.
  const auto lureInto = [&](const WorldObject& amplifier) {
    const Vec2 place = amplifier.node().worldPosition();
    EXPECT_TRUE(RunUntil(
        [&] {
          player().SetPosition(place + Normalized(place - Vec2(boss().pos())) * 50.f);
          return amplifier.hp() == 0;
        },
        60));
    player().SetPosition(Vec2(100, 0));
    // A full attack is let through after the amplifier breaks, so the counts that follow start in
    // the new phase.
    EXPECT_TRUE(Reaches(State::Attack) && Reaches(State::Idle));
  };
  const auto amplifiers = All<WorldObject>();
  ASSERT_EQ(amplifiers.size(), 2);

  EXPECT_EQ(HitFor(13), 0);
  EXPECT_EQ(CountDashes(), 3);
  EXPECT_EQ(gunShots(), 2);
  amplifiers[0]->Hit({.objectValue = 1});
  const int dented = amplifiers[0]->hp();
  // A standing amplifier mends itself, and the dent of 1 is already shrinking after 0.15 seconds.
  Run(0.15f);
  EXPECT_GT(amplifiers[0]->hp(), dented);

  lureInto(*amplifiers[0]);
  EXPECT_EQ(HitFor(13), 3);
  player().SetPosition(Vec2(300, 0));
  // The dashes go from 3 to 4 to 5 as the amplifiers fall, while the gun goes from 2 shots to 3
  // and stays there.
  EXPECT_EQ(CountDashes(), 4);
  EXPECT_EQ(gunShots(), 3);

  lureInto(*amplifiers[1]);
  EXPECT_EQ(HitFor(13), 13);
  EXPECT_EQ(CountDashes(), 5);
  EXPECT_EQ(gunShots(), 3);
  EXPECT_EQ(NextShots().at(0)->node().name, "Atlas_Earth");
  EXPECT_EQ(NextShots().size(), 8);
}

/// Every boss stage of the table, cut short in each way while the boss is attacking.
enum class Ending { BossDies, PlayerDies, TimeRunsOut, GiveUpFromPause };

class InterruptedFightTest : public BossFixture, public testing::WithParamInterface<std::tuple<int, Ending>> {
 protected:
  static bool ThreatOnField() {
    return !All<Arrow>().empty() || !All<WarningArea>().empty() || !All<SkillUnit>().empty();
  }

  void Interrupt(Ending ending) {
    switch (ending) {
      case Ending::BossDies:
        return boss().Die();
      case Ending::PlayerDies:
        return player().Die();
      case Ending::TimeRunsOut:
        // The timer is left just above zero, so the next steps of the battle run it out by the
        // usual path.
        hub().lifeTimer = 0.01f;
        return;
      case Ending::GiveUpFromPause:
        hub().SetPaused(true);
        Run(0.5f);
        // Declaring this without braces compiles because no later case label jumps past it.
        const Vec3 frozenAt = boss().pos();
        Run(2);
        EXPECT_EQ(boss().pos(), frozenAt);
        return hub().GameOver(false);
    }
  }
};

// Eight stages and four endings make 32 tests. The stage number goes into the name, as in
// BossDies120, because names within a suite must be unique.
INSTANTIATE_TEST_SUITE_P(, InterruptedFightTest,
                         testing::Combine(testing::Values(120, 209, 220, 309, 320, 409, 420, 520),
                                          testing::Values(Ending::BossDies, Ending::PlayerDies,
                                                          Ending::TimeRunsOut, Ending::GiveUpFromPause)),
                         [](const auto& info) {
                           return fmt::format("{}{}", EnumName(std::get<1>(info.param)),
                                              std::get<0>(info.param));
                         });

// The countdown stands still in Eve's chamber.
INSTANTIATE_TEST_SUITE_P(Eve, InterruptedFightTest,
                         testing::Combine(testing::Values(620),
                                          testing::Values(Ending::BossDies, Ending::PlayerDies,
                                                          Ending::GiveUpFromPause)),
                         [](const auto& info) { return std::string(EnumName(std::get<1>(info.param))); });

TEST_P(InterruptedFightTest, LeavesNothingBehind) {
  const auto [stageId, ending] = GetParam();
  Fight(stageId);
  // The ending must come while something dangerous is on the field, or the test would pass without
  // proving that it is removed.
  ASSERT_TRUE(RunUntil(ThreatOnField, 30));
  Interrupt(ending);

  if (ending == Ending::BossDies) {
    KillEnemies();
    Run(3);
    EXPECT_TRUE(stage().cleared);
  } else {
    ASSERT_TRUE(RunUntil([] { return hub().gameOverPanel->node().active(); }, 15));
    Run(1.5f);
    Click("GameOverPanel/Retry");
    Step(2);
    EXPECT_THAT(hub().enemies, IsEmpty());
    EXPECT_THAT(All<Trap>(), IsEmpty());
    EXPECT_THAT(All<WorldObject>(), IsEmpty());
  }
  // Read only after the victory or the retry, so that the five quiet seconds are measured against
  // the hit points the player has by then.
  const int hp = player().hp;
  EXPECT_FALSE(RunUntil(ThreatOnField, 5));
  EXPECT_EQ(player().hp, hp);
}

}  // namespace
}  // namespace df
