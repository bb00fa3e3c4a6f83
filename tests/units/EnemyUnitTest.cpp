/*
 * Checks how an enemy takes hits, attacks, shows its health and dies, by playing short stretches
 * of a real fight and reading the state afterwards. The fixture adds a gunner with round numbers
 * to the unit table and enters the arena, so each test starts by spawning what it needs. Time
 * passes through Step, in frames, and Run, in seconds, and many expectations hang on how long
 * these last. The last test adds rows of its own and therefore restarts the game first.
 */
#include <gmock/gmock.h>

#include "ai/BaseAI.h"
#include "engine/audio/Audio.h"
#include "engine/ui/Image.h"
#include "screens/hud/Gauge.h"
#include "support/BattleFixture.h"
#include "units/equipment/BaseEquipment.h"
#include "units/pickups/DroppedItem.h"
#include "units/projectiles/ArrowFactory.h"

namespace df {
namespace {

class EnemyUnitTest : public BattleFixture {
 protected:
  static constexpr int kGunner = 90001;
  static constexpr int kWalker = 10101;

  // The expected numbers below come from this row: attack 10, or 25 with skill 2, and shots of
  // speed 100 that follow each other after 0.2 s.
  EnemyUnitTest() {
    AddRows("Units", R"(
      <Unit ID="90001"><Prefab>Trooper</Prefab><AI>PylonAI</AI><HpType>Armor</HpType><Hp>100</Hp>
        <Atk>10</Atk><SkillAtk ID="2">25</SkillAtk><ArrowPrefab>Hostile_Orb</ArrowPrefab>
        <ArrowSpeed>100</ArrowSpeed><MultiShotCount>2</MultiShotCount><ArrowInterval>0.2</ArrowInterval></Unit>)");
    EnterArena();
  }

  static std::size_t ShotCount() { return ArrowFactory::Instance->arrows().size(); }
};

TEST_F(EnemyUnitTest, RepeatedHitsOfOneVolleyWeakenAfterThePostProcess) {
  EnemyUnit& enemy = SpawnEnemy(kDummy, {100, 0});
  enemy.SetDamagedPostProcess([](DamageInfo info) {
    info.value *= 2;
    return info;
  });
  // The post-process makes each 5 a 10, and the weakening must come after it: doubling a whole
  // number could not give 7 or 3. The hit with id 8 starts at full strength and does not reset the
  // count for 7. Id 0 stands for no volley, so its hits do not weaken.
  const std::pair<int, int> idAndLoss[] = {{7, 10}, {7, 7}, {8, 10}, {7, 7}, {7, 3}, {0, 10}, {0, 10}};
  for (const auto& [id, loss] : idAndLoss) {
    const int before = enemy.hp;
    enemy.Damaged({.value = 5, .arrowId = id}, nullptr);
    EXPECT_EQ(before - enemy.hp, loss);
  }
}

TEST_F(EnemyUnitTest, HitsStopAWalkBrieflyAndNeverForGood) {
  EnemyUnit& walker = SpawnEnemy(kWalker, {200, 0});
  // Read before any hit, as the pause must give back this speed. A hit landing during a pause must
  // not take the halted speed for the normal one, or the walker would stand still for good.
  const float speed = walker.speed;
  Run(0.2f);
  walker.Damaged({.miss = true}, nullptr);
  EXPECT_EQ(walker.speed, speed);

  const Vec3 hitAt = walker.pos();
  // Each hit comes 4 frames after the last, within its pause, so the walker must not move for all
  // 12 frames.
  for (int hit = 0; hit < 3; ++hit) {
    walker.Damaged({.value = 1}, nullptr);
    Step(4);
  }
  EXPECT_EQ(walker.pos(), hitAt);
  Run(0.2f);
  EXPECT_EQ(walker.speed, speed);
  EXPECT_LT(walker.pos().x, hitAt.x);
}

TEST_F(EnemyUnitTest, AStunHoldsTheBehavioursClock) {
  EnemyUnit& enemy = SpawnEnemy(kGunner, {200, 0});
  enemy.SetStunable(true);
  enemy.ai->Do(BaseAI::State::Attack, 1);
  enemy.Damaged({.value = 1}, nullptr);
  // The stun outlasts 5 frames, during which the action's remaining time stays at 1, and is over
  // before the tenth.
  Step(5);
  EXPECT_EQ(enemy.ai->currentAction.time, 1);
  Step(5);
  EXPECT_LT(enemy.ai->currentAction.time, 1);
}

TEST_F(EnemyUnitTest, AttackFollowsTheSkillAndOnlyRaisingBuffs) {
  EnemyUnit& enemy = SpawnEnemy(kGunner, {200, 0});
  enemy.buffManager->AddBuff("Rage", BaseEquipment::FromValues({{"AtkPer", "-50"}}));
  // 10 * 0.55 = 5.5 is cut to 5. Had the buff of -50 counted, 5 * 0.55 would give 2.
  EXPECT_EQ(enemy.GetDamage(nullptr, 0.55f).value, 5);
  enemy.ai->skillId = 2;
  EXPECT_EQ(enemy.GetAtk(), 25);
  enemy.buffManager->AddBuff("Rage", BaseEquipment::FromValues({{"AtkPer", "50"}}));
  // 25 * 1.5 = 37.5 is rounded up to 38, so the earlier -50 takes nothing off the raise.
  EXPECT_EQ(enemy.GetAtk(), 38);
}

TEST_F(EnemyUnitTest, AVolleyNeedsATargetIsSpacedOutAndEndsWithItsShooter) {
  EnemyUnit& gunner = SpawnEnemy(kGunner, {250, 0});
  gunner.ShootSkill(0, true);
  EXPECT_EQ(ShotCount(), 0u);

  gunner.SetTarget(&player());
  // A MultiShotCount of 2 gives three shots: one at once, and two more at intervals of 0.2 s.
  gunner.ShootSkill(0, true);
  EXPECT_EQ(ShotCount(), 1u);
  Run(0.3f);
  EXPECT_EQ(ShotCount(), 2u);
  Run(0.5f);
  EXPECT_EQ(ShotCount(), 3u);

  // Another enemy stays alive, so the gunner's death does not empty the arena.
  SpawnEnemy(kDummy, {-200, 0});
  gunner.ShootSkill(0, true);
  gunner.Die();
  // Long enough for both later shots of the volley, had they not been cancelled: the count grows
  // from 3 to 4, by the first shot alone.
  Run(0.5f);
  EXPECT_EQ(gunner.ShootSkillTo({0, 0}), nullptr);
  EXPECT_EQ(ShotCount(), 4u);
}

TEST_F(EnemyUnitTest, AnAimedShotCarriesItsOwnDamageAndReportsItsTag) {
  EnemyUnit& gunner = SpawnEnemy(kGunner, {120, 0});
  std::string reported;
  gunner.arrowId = "Special";
  gunner.SetArrowCompleteCallback(Unowned([&](Vec3, const std::string& id) { reported = id; }));
  // The damage given here replaces the gunner's attack of 10. In 1.5 s the shot can fly about 150
  // units, enough for the 120 between the gunner and the origin.
  gunner.ShootSkillTo(player().GetTargetPos(), {.value = 33});
  Run(1.5f);
  EXPECT_EQ(player().maxHp - player().hp, 33);
  EXPECT_EQ(reported, "Special");
}

TEST_F(EnemyUnitTest, OneWithItsMuzzleInAWallStillHits) {
  EnemyUnit& gunner = SpawnEnemy(kGunner, {60, 150});
  gunner.ShootSkillTo(player().GetTargetPos());
  EXPECT_TRUE(RunUntil([] { return player().hp < player().maxHp; }, 2));
}

TEST_F(EnemyUnitTest, OneThatLeavesTheMapIsPutBack) {
  EnemyUnit& enemy = SpawnEnemy(kDummy, {100, 40});
  enemy.SetPosition({2000, 0});
  Step();
  EXPECT_EQ(enemy.pos(), Vec3(100, 40, 0));
}

TEST_F(EnemyUnitTest, EachTrapKeepsItsOwnPauseBetweenHits) {
  const EnemyUnit& enemy = SpawnEnemy(kDummy, {200, 0});
  // All four traps lie on the same spot, and the digits of the loss tell them apart. The first
  // hits three times in 1.3 s, at about 0, 0.5 and 1 s, for 3; the second, with the default pause,
  // hits twice for 20. The third lacks hitEnemy, and the fourth must add nothing. With a shared
  // pause, one trap's hit would hold back the other's.
  for (const char* trap : {R"(damage="1" hitEnemy="true" damageTerm="0.5")", R"(damage="10" hitEnemy="true")",
                           R"(damage="50")", R"(hitEnemy="true" fromPlayer="true")"}) {
    Spawn(fmt::format(
        R"(<Node position="200 10"><CircleCollider isTrigger="true" radius="9"/><Trap {}/></Node>)", trap));
  }
  Run(1.3f);
  EXPECT_EQ(enemy.maxHp - enemy.hp, 3 + 20);
}

TEST_F(EnemyUnitTest, TheBarShowsTheKindOfHealth) {
  EnemyUnit& enemy = SpawnEnemy(kGunner, {200, 0});
  // The kind comes from the unit's row at first; changing it later must restyle the gauge that is
  // already there.
  EXPECT_EQ(enemy.hpGauge->directGauge->sprite->name, "Bar_Armor");
  enemy.SetHpType(ResourceUnit::HpType::Android);
  EXPECT_EQ(enemy.hpGauge->gauge->sprite->name, "Bar_Android_Trail");
}

TEST_F(EnemyUnitTest, DeathDropsItsEnergyOnceAndLeavesAHarmlessBody) {
  const Handle enemy = &SpawnEnemy(kWalker, {100, 0}, 3);
  SpawnEnemy(kDummy, {-200, 0});
  const int purse = hub().energy;
  enemy->Damaged({.value = enemy->hp}, &player());
  // A second death on top of the killing blow must not drop the energy again.
  enemy->Die();
  EXPECT_EQ(hub().gameTransform->GetAllInChildren<DroppedItem>().size(), 3u);
  Run(0.5f);
  // The player stands on the body, which both collects the three drops and shows that touching it
  // costs no health.
  player().SetPosition(enemy->pos());
  Run(3);
  EXPECT_EQ(hub().energy, purse + 3);
  EXPECT_FALSE(enemy->hpGauge->node().active());
  EXPECT_EQ(player().hp, player().maxHp);
}

TEST_F(EnemyUnitTest, ItsRowDecidesWhetherItTurnsUpWhatItLeavesAndWhatItHums) {
  AddRows("Units", R"(
    <Unit ID="90010"><Prefab>Intern</Prefab><SpawnRate>0</SpawnRate></Unit>
    <Unit ID="90011"><Prefab>Intern</Prefab><SpawnRate>100</SpawnRate></Unit>
    <Unit ID="90012"><Prefab>Intern</Prefab><SpawnRate>50</SpawnRate></Unit>
    <Unit ID="90013"><Prefab>Pylon</Prefab><DropItem>9003</DropItem><IdleSound>se_pylon_hum</IdleSound></Unit>)");
  // The fixture has already entered the arena with the old table, so the game starts afresh before
  // the new rows are used.
  Restart();
  EnterArena();
  int rare = 0, always = 0, half = 0;
  for (int draw = 0; draw < 40; ++draw) {
    rare += hub().SpawnEnemy(90010, {200, 100, 0}, 0) != nullptr;
    always += hub().SpawnEnemy(90011, {200, 100, 0}, 0) != nullptr;
    half += hub().SpawnEnemy(90012, {200, 100, 0}, 0) != nullptr;
  }
  EXPECT_EQ(rare, 0);
  EXPECT_EQ(always, 40);
  // About 20 of 40 are expected, with a standard deviation near 3.2, so these bounds leave more
  // than four deviations on either side.
  EXPECT_THAT(half, testing::AllOf(testing::Gt(5), testing::Lt(35)));
  EXPECT_EQ(hub().enemies.size(), std::size_t(always + half)) << "a spawn that was not drawn leaves nothing";

  const auto hums = [] { return std::ranges::count(Audio::history().sounds, "se_pylon_hum"); };
  const auto before = hums();
  EnemyUnit& pylon = SpawnEnemy(90013, {-150, 0});
  EXPECT_EQ(hums(), before + 1);
  Run(3.5f);
  // One play at the spawn and two repeats within 3.5 s. The same stretch after the death would
  // therefore show a hum that went on.
  EXPECT_EQ(hums(), before + 3) << "again after each play of the clip";
  pylon.Damaged({.value = pylon.hp}, &player());
  const auto drops = hub().gameTransform->GetAllInChildren<DroppedItem>();
  ASSERT_EQ(drops.size(), 1u);
  EXPECT_EQ(drops[0]->resEquipment->id, 9003);
  Run(3.5f);
  EXPECT_EQ(hums(), before + 3) << "it falls silent with its death";
}

}  // namespace
}  // namespace df
