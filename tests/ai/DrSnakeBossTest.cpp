/*
 * Follows the boss of stage 520 through four bodies, which change as his hit points fall to 80, 50
 * and 30 percent. ExpectTransformation wounds him to a threshold, checks the change step by step
 * and stores the share of damage he should take next. ExpectRound then plays two dashes and three
 * shots and uses that share, so the two must be called in the order of the fight. The shorter
 * tests cover skipped thresholds, the missiles, the reach of the sweep and an early death.
 */
#include <gmock/gmock.h>

#include "battle/SkillUnit.h"
#include "core/camera/FollowCamera.h"
#include "engine/base/Time.h"
#include "engine/ui/Text.h"
#include "screens/story/CenterText.h"
#include "support/BossFixture.h"
#include "units/NPCUnit.h"
#include "units/field/Trap.h"
#include "units/field/WarningArea.h"
#include "units/pickups/DroppedItem.h"

namespace df {
namespace {

using HpType = ResourceUnit::HpType;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

class DrSnakeBossTest : public BossFixture {
 protected:
  static constexpr float kFrames = 0.07f;

  void SetUp() override {
    Fight(520);
    // Level with him and beside him, so that his dashes have room on every side but the channel below.
    player().SetPosition(Vec2(-70, -16));
  }

  /// Leaves him at that share of his hit points, by a hit that his defence swallows.
  static void WoundTo(int percent, int plus = 0) {
    boss().hp = boss().maxHp * percent / 100 + plus;
    HitFor(1);
  }

  float SecondsUntil(const std::function<bool()>& done) {
    float seconds = 0;
    // The comma expression adds the step's time and then yields false, so time is summed only
    // while the condition does not hold. If it holds at once, the result is 0.
    EXPECT_TRUE(RunUntil([&] { return done() || (seconds += Time::delta(), false); }));
    return seconds;
  }
  float SecondsIn(State state) {
    return SecondsUntil([state] { return boss().ai->state() != state; });
  }

  static std::vector<int> Ampoules() {
    std::vector<int> ids;
    for (const DroppedItem* item : All<DroppedItem>()) ids.push_back(item->resEquipment->id);
    return ids;
  }

  // Two points above the threshold must change nothing, and the exact value must start the change.
  // The new body appears after 0.5 seconds, the camera returns 2 seconds later, and hits do
  // nothing in between.
  void ExpectTransformation(int percent, const std::string& body, int share) {
    const Node* camera = hub().followCamera->target;
    WoundTo(percent, 2);
    EXPECT_EQ(hub().followCamera->target, camera);
    WoundTo(percent);
    EXPECT_EQ(hub().followCamera->target, &boss().node());
    EXPECT_NEAR(SecondsUntil([&] { return boss().unitBody->name == body; }), 0.5, kFrames);
    EXPECT_EQ(HitFor(100), 0);
    EXPECT_NEAR(SecondsUntil([&] { return hub().followCamera->target == camera; }), 2, kFrames);
    EXPECT_NEAR(SecondsIn(State::Idle), 0.1, kFrames);
    _expectedShare = share;
  }

  /// Two dashes and three shots.
  void ExpectRound(const std::string& shot, std::size_t puddlesPerDash) {
    // He rests for 0.2 seconds after the first dash and for a full second after the second, before
    // he starts to shoot.
    for (const float rest : {0.2f, 1.f}) {
      const Vec3 from = boss().pos();
      ASSERT_TRUE(Reaches(State::Rush));
      EXPECT_TRUE(boss().hide);
      EXPECT_NEAR(boss().Distance(&player()), 145, 5.1);
      EXPECT_GT(glm::distance(from, boss().pos()), 190);
      const int before = damageTaken();
      ASSERT_TRUE(Reaches(State::Idle));
      EXPECT_FALSE(boss().hide);
      EXPECT_GE(damageTaken() - before, 16);
      // Counts just the puddles within one unit of where he ended this dash, since those of
      // earlier dashes may still lie elsewhere.
      const auto underHim = [](const Trap* puddle) {
        return glm::distance(Vec2(puddle->node().position()), Vec2(boss().pos())) < 1;
      };
      EXPECT_EQ(std::ranges::count_if(All<Trap>(), underHim), puddlesPerDash);
      EXPECT_NEAR(SecondsIn(State::Idle), rest, kFrames);
    }
    EXPECT_EQ(boss().ai->state(), State::Attack);
    EXPECT_NEAR(HitFor(100), _expectedShare, 1);
    for (int i = 0; i < 3; ++i) {
      const Arrow* arrow = NextShots().at(0);
      EXPECT_EQ(arrow->node().name, shot);
      EXPECT_EQ(arrow->GetDamage().value, 25);
    }
  }

  // Damage expected from a hit of 100. It is 90 for the first body and is replaced at each
  // transformation.
  int _expectedShare = 90;
};

TEST_F(DrSnakeBossTest, ShedsThreeSkinsAndLeavesNothingWhenHeDies) {
  ExpectRound("Hostile_Needle", 0);

  ExpectTransformation(80, "Unit_20502", 80);
  EXPECT_THAT(Ampoules(), UnorderedElementsAre(9005, 9007));
  EXPECT_EQ(boss().GetHpType(), HpType::Normal);
  ExpectRound("Hostile_Orb_Large", 1);
  EXPECT_THAT(All<WarningArea>(), IsEmpty());

  ExpectTransformation(50, "Unit_20503", 70);
  // The list must hold exactly these two, so the pair dropped at the first change has to be gone
  // by now.
  EXPECT_THAT(Ampoules(), UnorderedElementsAre(9004, 9005));
  EXPECT_EQ(boss().GetHpType(), HpType::Armor);
  EXPECT_THAT(hub().centerText->content->text, HasSubstr("아머"));
  ExpectRound("Hostile_Wave", 1);

  ExpectTransformation(30, "Unit_20504", 70);
  EXPECT_THAT(Ampoules(), UnorderedElementsAre(9006, 9007));
  EXPECT_EQ(boss().GetHpType(), HpType::Android);
  ExpectRound("Hostile_Bolt", 1);
  // Saved before the player steps 110 units down. The egg bursts into eight shots near this old
  // place, so it does not follow him.
  const Vec2 aimedAt = player().pos();
  player().SetPosition(aimedAt + Vec2(0, -110));
  EXPECT_EQ(NextShots().at(0)->node().name, "DrSnake_Egg");
  const auto burst = NextShots();
  ASSERT_EQ(burst.size(), 8);
  EXPECT_LT(glm::distance(Vec2(burst[0]->node().position()), aimedAt), 10);

  // Waits until a missile is on its way and he is out of hiding, so that his death has something
  // to clear up.
  ASSERT_TRUE(RunUntil([] { return !All<SkillUnit>().empty() && !boss().hide; }));
  HitFor(10000);
  EXPECT_FALSE(boss().live);
  // Where he fell, in front of his wreck.
  EXPECT_LT(glm::distance(Vec2(hub().npcs.at(0)->pos()), Vec2(boss().pos())), 150);
  EXPECT_LE(hub().npcs.at(0)->pos().y, boss().pos().y);
  Step();
  EXPECT_THAT(All<Trap>(), IsEmpty());
  EXPECT_THAT(All<SkillUnit>(), IsEmpty());
  Run(3);
  EXPECT_FALSE(RunUntil([] { return !All<WarningArea>().empty(); }, 5));
  EXPECT_TRUE(stage().cleared);
}

TEST_F(DrSnakeBossTest, TakesOneSkinAHitAndThenDropsAMissileEveryTwoSeconds) {
  // At 40 percent he is already below both 80 and 50, yet the first hit brings only the second
  // body, whose type is Normal. The next hit brings the third, with Armor.
  WoundTo(40);
  EXPECT_EQ(boss().GetHpType(), HpType::Normal);
  HitFor(1);
  EXPECT_EQ(boss().GetHpType(), HpType::Armor);

  const auto warned = [] { return !All<WarningArea>().empty(); };
  // The transformation takes 0.5 + 2 seconds, and the first missile is announced 2 seconds after
  // it.
  EXPECT_NEAR(SecondsUntil(warned), 2.5 + 2, kFrames);
  EXPECT_EQ(Vec2(All<WarningArea>().at(0)->node().position()), Vec2(player().pos()));
  EXPECT_NEAR(SecondsUntil([] { return !All<SkillUnit>().empty(); }), 0.5, kFrames);
  const int before = damageTaken();
  const float landing = SecondsUntil([&] { return !warned(); });
  EXPECT_GE(damageTaken() - before, 16);
  // The missile appears 0.5 seconds after its warning and the next warning follows 1.5 seconds
  // after that, which makes the 2 seconds between warnings.
  EXPECT_NEAR(landing + SecondsUntil(warned), 1.5, kFrames);
}

TEST_F(DrSnakeBossTest, SweepMissesWhoeverBacksOutOfTheRing) {
  ASSERT_TRUE(Reaches(State::Rush));
  const Vec2 centre = boss().pos();
  // Moves the player straight outward from about 145 to 170 units, so the distance changes and the
  // direction does not.
  player().SetPosition(centre + Normalized(Vec2(player().pos()) - centre) * 170.f);
  ASSERT_TRUE(Reaches(State::Idle));
  EXPECT_EQ(damageTaken(), 0);
}

TEST_F(DrSnakeBossTest, DeathInMidTransformationEndsIt) {
  WoundTo(40);
  HitFor(1);
  // He dies before the half second that the new body needs, so he keeps the first one and the
  // camera goes back to the player.
  boss().Die();
  EXPECT_FALSE(RunUntil([] { return !All<WarningArea>().empty(); }, 8));
  EXPECT_EQ(boss().unitBody->name, "Unit_20501");
  EXPECT_EQ(hub().followCamera->target, &player().node());
}

TEST_F(DrSnakeBossTest, DropsTheAmpoulesBesideHimOnAMapWithoutPlacesForThem) {
  EnterArena();
  SpawnEnemy(20501, {150, 0});
  // Taking the expected error out here also confirms that the missing places were reported. The
  // ampoules then fall 40 units to either side, at x = 110 and 190.
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(HasSubstr("SpawnPosition")));
  WoundTo(80);
  Run(2);
  ASSERT_EQ(Ampoules().size(), 2);
  for (const DroppedItem* item : All<DroppedItem>())
    EXPECT_NEAR(std::abs(item->node().position().x - 150), 40, 1);
}

}  // namespace
}  // namespace df
