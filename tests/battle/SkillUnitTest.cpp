/*
 * Fires one skill area among enemies inside and outside its radius and checks who is hurt, how
 * often, and how many times completion is reported.
 */
#include "battle/SkillUnit.h"

#include "core/Constants.h"
#include "support/BattleFixture.h"

namespace df {
namespace {

using SkillUnitTest = BattleFixture;

TEST_F(SkillUnitTest, StrikesTheOtherSideInsideItOnceAndReportsOnce) {
  AddFile("Templates/Test.xml", R"(<Templates><Template name="Blast">
    <SkillUnit collider="."/><CircleCollider radius="80" isTrigger="true"/>
  </Template></Templates>)");
  AddRows("Units", "<Unit ID='90001'><Prefab>Intern</Prefab><Atk>10</Atk></Unit>");
  EnterArena();
  const EnemyUnit &inside = SpawnEnemy(kDummy, {50, 0}), &outside = SpawnEnemy(kDummy, {200, 0});
  EnemyUnit& twoBoxes = SpawnEnemy(kDummy, {-50, 0});
  // A second collider on the same enemy: the area overlaps both, yet 10 attack must take 100
  // health to 90, not 80.
  Spawn(R"(<Node name="WeakCollider"><CircleCollider radius="9" isTrigger="true"/></Node>)",
        &twoBoxes.node());
  EnemyUnit& attacker = SpawnEnemy(90001, {-250, 0});

  int reports = 0;
  // The attacker lends its attack value, but the team set here decides who is struck, so enemies
  // are hit and the player is spared.
  SkillUnit& blast = hub().SpawnSkillUnit("Blast", {0, 0}).SetTeam(Constants::Team::Player).From(&attacker);
  blast.SetCompleteCallback(Unowned([&reports](Vec3, const std::string&) { ++reports; }));
  blast.ShootSkill();
  blast.DestroySelf();
  EXPECT_EQ(inside.hp, 90);
  EXPECT_EQ(twoBoxes.hp, 90);
  EXPECT_EQ(outside.hp, 100);
  EXPECT_EQ(player().hp, player().maxHp);
  EXPECT_EQ(reports, 1);
}

}  // namespace
}  // namespace df
