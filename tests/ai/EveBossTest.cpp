/*
 * Plays the boss fight of stage 620 and compares it with fixed figures: arrow speed, cannons, the
 * length of each pattern, the health at which a phase ends, and the order of the story. Four of
 * the tests first run the fight to a given phase and pattern, then record it or strike. A
 * recording gives a pattern's true length only if it starts as the pattern does, so recordings
 * follow each other with no step between. Cannons once seen stay known for the whole test, which
 * keeps one recording from counting those of another.
 */
#include <gmock/gmock.h>

#include "ai/bosses/EveBossAI.h"
#include "battle/Map.h"
#include "core/camera/FollowCamera.h"
#include "data/tables/ResourceDialog.h"
#include "engine/audio/Audio.h"
#include "engine/base/Time.h"
#include "screens/story/DialogPanel.h"
#include "support/BossFixture.h"
#include "units/DroneUnit.h"
#include "units/field/Cannon.h"
#include "units/pickups/DroppedItem.h"

namespace df {
namespace {

using testing::ElementsAre;

class EveBossTest : public BossFixture {
 protected:
  /// What was seen of one pattern.
  struct Played {
    int phase = 0;
    int pattern = 0;
    float speed = 0;
    double seconds = 0;
    std::vector<Vec2> cannons;
    bool kit = false;
  };

  // The cast is unchecked, so this holds only once the fight at stage 620 has begun.
  static EveBossAI& eve() { return static_cast<EveBossAI&>(*boss().ai); }

  [[nodiscard]] bool ReachesPattern(int phase, int pattern) {
    return RunUntil([=] { return eve().phase() == phase && eve().pattern() == pattern; }, 60);
  }

  /// Watches the pattern that has just begun, to its end. Cannons are measured from the arena's corner.
  Played Watch() {
    // Taken before time runs, so the speed is the one the pattern starts with.
    Played played{.phase = eve().phase(), .pattern = eve().pattern(), .speed = boss().arrowSpeed};
    const double start = Time::now();
    EXPECT_TRUE(RunUntil(
        [&] {
          // The end is tested before anything is counted: a cannon that first appears on the frame
          // of the change is left, still unknown, for the next Watch().
          if (!boss().live || eve().pattern() != played.pattern) return true;
          played.kit |= !All<DroppedItem>().empty();
          for (const Cannon* cannon : All<Cannon>()) {
            // A cannon stands for many frames and may outlast its pattern; its id lets it count
            // once.
            if (!_cannons.insert(cannon->objectId()).second) continue;
            played.cannons.push_back(Vec2(cannon->node().position()) - eve().GetCurrentPhasePos());
          }
          return false;
        },
        15));
    played.seconds = Time::now() - start;
    return played;
  }

  void ExpectQuiet() {
    // What is still in flight at her death gets half a second to go; after that, one arrow, one
    // cannon or any health regained within ten seconds is a failure.
    Run(0.5f);
    const int phase = eve().phase();
    EXPECT_FALSE(
        RunUntil([] { return !All<Cannon>().empty() || !All<Arrow>().empty() || boss().hp > 0; }, 10));
    EXPECT_EQ(eve().phase(), phase);
    EXPECT_EQ(hub().followCamera->target.get(), &player().node());
    EXPECT_TRUE(stage().cleared);
  }

 private:
  std::set<ObjectId> _cannons;
};

TEST_F(EveBossTest, PlaysEveryPatternUntilHerOwnCannonsKillHer) {
  struct Expected {
    float speed;
    std::size_t cannons;
    double seconds;
  };
  // One row per phase, one entry per pattern. The last pattern of each row is the one whose
  // cannons hurt her.
  const std::vector<Expected> patterns[] = {
      {{250, 20, 7}, {350, 32, 7}, {250, 24, 6.2}, {400, 16, 4.6}, {250, 16, 4}},
      {{250, 22, 5}, {250, 36, 8.2}, {300, 28, 4.4}, {250, 22, 3}},
      {{250, 56, 6.8}, {150, 60, 4}, {190, 44, 5.1}, {250, 22, 3}},
  };
  // Stands in for the third pattern of phase 3 in its third round: 132 cannons, three times the
  // usual 44.
  const Expected longSpiral{170, 132, 9.3};
  const int rounds[] = {2, 2, 3};

  Fight(620);
  for (int phase = 1; phase <= 3; ++phase) {
    ASSERT_TRUE(ReachesPattern(phase, 1));
    EXPECT_EQ(boss().hp, boss().maxHp);
    const auto& list = patterns[phase - 1];
    for (int round = 1; round <= rounds[phase - 1]; ++round) {
      for (int pattern = 1; pattern <= std::ssize(list); ++pattern) {
        SCOPED_TRACE(fmt::format("phase {}, round {}, pattern {}", phase, round, pattern));
        const bool desperate = round == 3;
        const bool backfire = pattern == std::ssize(list);
        const Expected& expected = desperate && pattern == 3 ? longSpiral : list[pattern - 1];
        const int hp = boss().hp;
        const Played played = Watch();
        // A wrong number here would set every later pattern against the wrong entry, so the test
        // stops.
        ASSERT_EQ(played.phase, phase);
        ASSERT_EQ(played.pattern, pattern);
        EXPECT_EQ(played.speed, expected.speed);
        EXPECT_EQ(played.cannons.size(), expected.cannons);
        EXPECT_EQ(played.kit, backfire && !desperate);
        if (backfire && round == rounds[phase - 1]) continue;  // Cut short by the end of the phase.
        EXPECT_NEAR(played.seconds, expected.seconds, 0.05);
        // In phase 1 the last pattern has 16 cannons and costs her 240000; in phases 2 and 3 it
        // has 22 and costs 330000. The other patterns must cost nothing.
        EXPECT_EQ(hp - boss().hp, backfire ? 15000 * std::ssize(played.cannons) : 0);
      }
    }
  }
  EXPECT_FALSE(boss().live);
  EXPECT_GT(damageTaken(), 0);
  ExpectQuiet();
}

TEST_F(EveBossTest, CannonsStandOnTheGridAndAWallNeverRepeatsItsGap) {
  Fight(620);
  ASSERT_TRUE(ReachesPattern(1, 2));
  Run(0.9f);
  std::vector<Vec2> combs = Watch().cannons;
  // The first eight are two combs of four, 64 apart. The left one holds rows 16 to 208 and the
  // right one 48 to 240, so each fills the other's gaps at steps of 32.
  combs.resize(8);
  EXPECT_THAT(combs, ElementsAre(Vec2(0, 16), Vec2(0, 80), Vec2(0, 144), Vec2(0, 208), Vec2(544, 240),
                                 Vec2(544, 176), Vec2(544, 112), Vec2(544, 48)));

  HitFor(boss().maxHp / 2);
  ASSERT_TRUE(ReachesPattern(2, 1));
  // The result is dropped, but the call uses up pattern 1 and marks its cannons as seen, so the
  // next one returns the walls alone.
  Watch();
  const std::vector<Vec2> walls = Watch().cannons;
  ASSERT_EQ(walls.size(), 36u);
  std::set<float> lastRows;
  for (std::size_t first = 0; first < walls.size(); first += 6) {
    std::set<float> rows;
    for (std::size_t i = first; i < first + 6; ++i) rows.insert(walls[i].y);
    EXPECT_EQ(rows.size(), 6u);
    // The exchange stores this wall's rows and hands back those of the wall before. The first wall
    // meets an empty set and passes.
    EXPECT_NE(rows, std::exchange(lastRows, rows));
  }
}

TEST_F(EveBossTest, APhaseEndsAtHalfHealthAndTheFloorShrinksAroundThePlayer) {
  Fight(620);
  ASSERT_TRUE(ReachesPattern(1, 1));
  Run(1.5f);
  for (const int phase : {2, 3}) {
    const Vec2 corner = eve().GetCurrentPhasePos() + Vec2(16, 4);
    player().SetPosition(corner, true);
    // Leaves her one point above half: of 100, a blow of 49 leaves 51 and the phase holds; the
    // next point brings 50 and ends it.
    HitFor(boss().hp - boss().maxHp / 2 - 1);
    EXPECT_EQ(eve().phase(), phase - 1);
    HitFor(1);
    // Lands while the phase is changing, and must not count towards the next one.
    HitFor(boss().maxHp / 4);
    EXPECT_FALSE(hub().currentMap->IsBlockOrWall(corner));
    for (int frame = 0; frame < 180; ++frame, Step()) HitFor(1);
    EXPECT_EQ(eve().phase(), phase) << "no hit during the change or the healing ends another phase";
    EXPECT_GT(boss().hpPer(), 0.99f);
    EXPECT_TRUE(hub().currentMap->IsBlockOrWall(corner));
    EXPECT_FALSE(hub().currentMap->IsBlockOrWall(player().pos()));
  }
}

TEST_F(EveBossTest, AKillingBlowStartsNoPhase) {
  Fight(620);
  ASSERT_TRUE(ReachesPattern(1, 2));
  Run(1.2f);
  // This also takes her below half health, so death has to win over the change of phase.
  HitFor(boss().hp);
  EXPECT_EQ(eve().phase(), 1);
  ExpectQuiet();
}

TEST_F(EveBossTest, ARematchOpensWithTheDronesFallWhileThePlayerCanOnlyWatch) {
  Fight(620);
  const Vec3 start = player().pos();
  // Both keys stay down from here on, so the same input that does nothing during the opening must
  // move him and fire once it is over.
  Hold(Key::LeftArrow);
  Hold(Key::Space);
  Run(5.5f);
  EXPECT_EQ(player().pos(), start);
  EXPECT_EQ(boss().hp, boss().maxHp);
  EXPECT_FALSE(hub().drone->node().active());
  EXPECT_EQ(Audio::currentMusic(), "Boss_Eve");
  EXPECT_EQ(eve().phase(), 0);
  Run(1.2f);
  EXPECT_EQ(eve().phase(), 1);
  EXPECT_LT(player().pos().x, start.x);
  EXPECT_TRUE(RunUntil([] { return player().isAttacking(); }, 1));
}

TEST_F(EveBossTest, TheFirstMeetingTellsItsStoryInOrder) {
  SaveData save = ArmedSave();
  save.progress = 520;
  StartRun(save);
  Fight(620);
  std::vector<int> told;
  const auto readOn = [&] {
    if (const ResourceDialog* dialog = hub().dialogPanel->script()) {
      // The same dialogue is met on many calls while it is clicked through; only a change of id is
      // noted.
      if (told.empty() || told.back() != dialog->id) told.push_back(dialog->id);
      hub().dialogPanel->OnClick();
    }
    return !boss().live;
  };
  ASSERT_TRUE(RunUntil(readOn, 300));
  EXPECT_THAT(told, ElementsAre(610, 611, 612, 613, 614, 615));
  EXPECT_EQ(hub().progress, 615);
  EXPECT_FALSE(hub().drone->node().active());
}

}  // namespace
}  // namespace df
