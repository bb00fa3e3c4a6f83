/*
 * Plays the boss fight of stage 320 in simulated time and checks it against a timetable: when an
 * attack fires, what it hits and when the rest begins. The fixture enters the fight in its
 * constructor, and the tests step it onward with waits that return the clock at the moment a
 * condition holds. Expected times are offsets from the start of an attack, so a test takes that
 * time before it waits for anything else.
 */
#include <gmock/gmock.h>

#include "ai/bosses/AegisBossAI.h"
#include "battle/SkillUnit.h"
#include "engine/base/Time.h"
#include "support/BossFixture.h"
#include "units/NPCUnit.h"
#include "units/UnitController.h"
#include "units/field/WarningArea.h"
#include "units/field/WorldObject.h"

namespace df {
namespace {

using Pattern = AegisBossAI::Pattern;
// Slack in seconds for times found by stepping, since an event can be noticed only once a step has
// ended.
constexpr double kSlack = 0.07;
constexpr Vec2 kFarCorner{-280, -150};

class AegisBossTest : public BossFixture {
 protected:
  AegisBossTest() { Fight(320); }

  // The cast is unchecked, so it holds only while the boss of the stage started above runs an
  // AegisBossAI.
  static AegisBossAI& aegis() { return static_cast<AegisBossAI&>(*boss().ai); }
  static Vec2 muzzle() { return boss().controller->shootPoint->worldPosition(); }
  static Node* Find(std::string_view name) { return hub().gameTransform->Find(name); }
  static bool Warned() { return !All<WarningArea>().empty(); }
  static bool MissileFalling() { return Find("Aegis_Missile") != nullptr; }

  /// Steps to the start of that attack, and gives the time.
  double Await(Pattern pattern) {
    // ASSERT cannot be used in a function that returns a value, so a timeout is recorded as a
    // failure and the test goes on with the time at which the wait gave up.
    EXPECT_TRUE(
        RunUntil([&] { return aegis().pattern() == pattern && aegis().state() == State::Attack; }, 120));
    return Time::now();
  }

  double TimeOf(const std::function<bool()>& event) {
    EXPECT_TRUE(RunUntil(event));
    return Time::now();
  }

  double RestBegins() {
    return TimeOf([] { return aegis().state() == State::Idle; });
  }

  static void StandByTheBoss() { player().SetPosition(boss().pos() + Vec3(-55, -10, 0)); }
};

TEST_F(AegisBossTest, SpraysFortyShotsFromAGridOfBarrels) {
  Await(Pattern::기관총_난사);
  // The action's time counts down from 7, so 7 minus what is left is the part already played.
  // Subtracting it gives the true start, even if the wait noticed the attack a little late.
  const double start = Time::now() - (7 - aegis().currentAction.time);
  Vec2 first{0};
  for (int i = 0; i < 40; ++i) {
    ASSERT_THAT(NextShotAngles(), testing::ElementsAre(testing::AllOf(testing::Ge(-21), testing::Le(20))));
    if (i == 0) first = muzzle();
    EXPECT_NEAR(Time::now() - start, 3 + i * 0.05, kSlack);
    // The barrels form rows of four, 4 units apart, and after five rows the walk starts again at
    // the first. Shot 7 leaves from (12, -4), and shot 20 from (0, 0) like shot 0.
    EXPECT_NEAR(glm::distance(muzzle() - first, Vec2(i % 4 * 4, i % 20 / 4 * -4)), 0, 0.01) << i;
  }
  EXPECT_NEAR(RestBegins() - start, 7, kSlack);
  EXPECT_GT(damageTaken(), 0);
  const double rest = Time::now();
  EXPECT_NEAR(Await(Pattern::파괴탄) - rest, 1.2, kSlack);
}

TEST_F(AegisBossTest, ShellsTheWallNearestToThePlayer) {
  const double start = Await(Pattern::파괴탄);
  ASSERT_EQ(hub().worldObjects.size(), 2);
  const WorldObject &other = *hub().worldObjects[0], &wall = *hub().worldObjects[1];
  const Vec2 goal = Vec2(wall.node().worldPosition()) + Vec2(0, 48);
  const int wallHp = wall.hp(), otherHp = other.hp(), before = damageTaken();
  // The player stands 40 units left of the expected impact point, near enough to pick this wall as
  // the target and to be hurt by the shells as well.
  player().SetPosition(goal - Vec2(40, 0));

  EXPECT_NEAR(TimeOf(Warned) - start, 1.5, kSlack);
  EXPECT_EQ(Vec2(All<WarningArea>().at(0)->node().position()), goal);
  Vec2 first{0};
  for (const Vec2& offset : {Vec2(0, 0), Vec2(9, 0), Vec2(-4, -3), Vec2(5, -3)}) {
    EXPECT_EQ(NextShots().at(0)->type(), Arrow::Type::Parabola);
    // The zero offset comes first in the list, so the muzzle of the first shell becomes the origin
    // for the other three.
    if (offset == Vec2(0)) first = muzzle();
    EXPECT_NEAR(glm::distance(muzzle() - first, offset), 0, 0.01);
  }
  Run(1.2f);
  EXPECT_EQ(wallHp - wall.hp(), 4 * 25);
  EXPECT_EQ(other.hp(), otherHp);
  EXPECT_GT(damageTaken(), before);

  // Raising the event by hand asks for one shell more than the attack has places for, which shows
  // that the muzzle wraps round instead of running past its last place.
  aegis().HandleEvent("ShootSkill");
  EXPECT_EQ(muzzle(), first) << "a fifth shell starts where the first did";
  EXPECT_NEAR(RestBegins() - start, 3.5, kSlack);
}

TEST_F(AegisBossTest, SitsOutAVolleyOverTheWarnedHalfOfTheRoom) {
  const double start = Await(Pattern::분노의_방탄실험);
  EXPECT_EQ(HitFor(10), 10);
  EXPECT_NEAR(TimeOf(Warned) - start, 0.5, kSlack);
  EXPECT_EQ(HitFor(10), 0);

  // Which half is warned can differ between runs, so the sign is read from the warning found: -1
  // for the left half and 1 for the right.
  const float side = Find("Aegis_LeftWarning") ? -1 : 1;
  const int before = damageTaken();
  // With the left half warned this is x = 12, just over the middle on the spared side. Later the
  // player moves to x = -280, deep in the warned half, and takes 16.
  player().SetPosition({side * -12, -20});
  EXPECT_NEAR(TimeOf([] { return !All<SkillUnit>().empty(); }) - start, 3, kSlack);
  Run(0.4f);
  EXPECT_FALSE(Find("Aegis_LeftWarning") || Find("Aegis_RightWarning"));
  EXPECT_EQ(damageTaken(), before);
  player().SetPosition({side * 280, 120});
  EXPECT_NEAR(RestBegins() - start, 5, kSlack);
  EXPECT_EQ(damageTaken() - before, 16);
  EXPECT_EQ(HitFor(10), 10);
}

TEST_F(AegisBossTest, DrawsItsPatternsUnderTheBarrageWithoutRepeats) {
  player().SetPosition(kFarCorner);
  std::vector<int> played;
  while (played.size() < 16) {
    ASSERT_TRUE(Reaches(State::Attack));
    played.push_back(static_cast<int>(aegis().pattern()));
    // The rest must be awaited before the next round, or the same attack would be counted twice.
    RestBegins();
  }
  EXPECT_THAT(std::span(played).first(4), testing::ElementsAre(0, 1, 2, 3));
  // After the fixed opening of 0 to 3, the twelve later draws contain the first three patterns and
  // not the fourth.
  EXPECT_EQ(std::set(played.begin() + 4, played.end()), std::set({0, 1, 2}));
  EXPECT_EQ(std::ranges::adjacent_find(played), played.end());
  EXPECT_EQ(boss().hp, boss().maxHp);
}

TEST_F(AegisBossTest, FallsToItsOwnMissilesAndThenDoesNothingMore) {
  const double start = Await(Pattern::광란의_미사일_포격);
  StandByTheBoss();
  const int before = damageTaken();
  EXPECT_NEAR(TimeOf(Warned) - start, 3.5, kSlack);
  // The warning has already fixed the spot beside the boss, so the player can leave and the
  // missile strikes the boss alone.
  player().SetPosition(kFarCorner);
  EXPECT_NEAR(TimeOf(MissileFalling) - start, 4.25, kSlack);
  const double hit = TimeOf([] { return boss().hp < boss().maxHp; });
  EXPECT_EQ(boss().maxHp - boss().hp, 1500);
  EXPECT_EQ(damageTaken(), before);
  Run(1);
  EXPECT_NEAR(TimeOf(MissileFalling) - hit, 6.75, kSlack);
  const double last = Time::now();
  // The missile just timed is still falling, and without this pause the next wait would be met by
  // it at once.
  Run(1);
  EXPECT_NEAR(TimeOf(MissileFalling) - last, 2.5, kSlack);

  Await(Pattern::분노의_방탄실험);
  StandByTheBoss();
  RestBegins();
  // The total is still the 1500 of the first hit, so the missiles drawn onto the boss during this
  // pattern added nothing.
  EXPECT_EQ(boss().maxHp - boss().hp, 1500) << "it is braced against its own missiles too";

  ASSERT_TRUE(RunUntil([] { return !boss().live; }, 30));
  // Where it fell, in front of its wreck or beside it.
  EXPECT_LT(glm::distance(Vec2(hub().npcs.at(0)->pos()), Vec2(boss().pos())), 150);
  EXPECT_LE(hub().npcs.at(0)->pos().y, boss().pos().y);
  Run(3);
  EXPECT_TRUE(stage().cleared);
  EXPECT_FALSE(RunUntil([] { return Warned() || !All<SkillUnit>().empty() || !All<Arrow>().empty(); }));
}

TEST_F(AegisBossTest, ADeathInMidPatternCallsOffTheRestOfIt) {
  Await(Pattern::분노의_방탄실험);
  TimeOf(Warned);
  // The warning is already out, so the death falls between the announcement and the volley that
  // would have followed it.
  boss().Die();
  Step(2);
  EXPECT_FALSE(RunUntil([] { return Warned() || !All<SkillUnit>().empty(); }, 5));
}

}  // namespace
}  // namespace df
