#include "battle/Stage.h"
#include "support/BattleFixture.h"
#include "units/field/WorldObject.h"

namespace df {
namespace {

class TargetingTest : public BattleFixture {
 protected:
  const GameUnit* Aim() {
    Step();
    return player().target;
  }
};

TEST_F(TargetingTest, KeepsItsTargetUntilARivalIsClearlyNearer) {
  EnterArena();
  EnemyUnit& first = SpawnEnemy(kDummy, {100, 0});
  EnemyUnit& rival = SpawnEnemy(kDummy, {-100, 0});
  EXPECT_EQ(Aim(), &first);
  rival.SetPosition({-90, 0});
  EXPECT_EQ(Aim(), &first);
  rival.SetPosition({-86, 0});
  EXPECT_EQ(Aim(), &rival);
}

TEST_F(TargetingTest, NeverKeepsADeadHiddenOrDestroyedTarget) {
  EnterArena();
  EnemyUnit& other = SpawnEnemy(kDummy, {-105, 0});
  const std::function<void(EnemyUnit&)> losses[] = {[](EnemyUnit& enemy) { enemy.Die(); },
                                                    [](EnemyUnit& enemy) { enemy.Hide(); },
                                                    [](EnemyUnit& enemy) { enemy.node().Destroy(); }};
  for (const auto& lose : losses) {
    EnemyUnit& target = SpawnEnemy(kDummy, {100, 0});
    player().SetTarget(&target);
    ASSERT_EQ(Aim(), &target);
    lose(target);
    Step();
    EXPECT_EQ(Aim(), &other);
  }
}

TEST_F(TargetingTest, RangeAndWallsLimitItUnlessEquipmentSaysOtherwise) {
  AddRows("Equipments",
          "<Equipment ID='9101'><Part>Top</Part><IgnoreCanShoot>1</IgnoreCanShoot></Equipment>");
  EnterArena();
  Spawn(R"(<Node name="Wall" position="60 0"><BoxCollider size="10 200"/></Node>)");
  EnemyUnit& covered = SpawnEnemy(kDummy, {100, 0});
  EnemyUnit& open = SpawnEnemy(kDummy, {-201, 0});
  player().arrowRange = 200;
  EXPECT_EQ(Aim(), nullptr);
  open.SetPosition({-199, 0});
  EXPECT_EQ(Aim(), &open);
  Equip(9101);
  hub().RequestCheckTarget();
  EXPECT_EQ(Aim(), &covered);
}

// Cover that catches shots stands between Van and the nearer enemy: the aim takes the one a shot reaches, and
// the covered one only while it is all there is, or once its cover lies in pieces.
TEST_F(TargetingTest, AimPrefersAnEnemyItsShotsCanReach) {
  EnterArena();
  Spawn(R"(<Node template="Cover" position="50 0"/>)");
  EnemyUnit& covered = SpawnEnemy(kDummy, {90, 0});
  EXPECT_EQ(Aim(), &covered);
  EnemyUnit& open = SpawnEnemy(kDummy, {-150, 0});
  EXPECT_EQ(Aim(), &open);
  open.Die();
  EXPECT_EQ(Aim(), &covered);
  WorldObject& cover = *hub().worldObjects.back();
  cover.Hit({.objectValue = 1000});
  SpawnEnemy(kDummy, {-150, 0});
  EXPECT_EQ(Aim(), &covered) << "the broken cover no longer counts";
}

// With a fight's room cleared there is nothing to aim at, and the fire button spends no round and starts no
// reload; with an enemy in it again, it fires.
TEST_F(TargetingTest, AClearedRoomGivesTheGunNothingToFireAt) {
  // A fight's room, and the floor's lab that its return gate leads to.
  AddRows("Stages",
          "<Stage ID='9018'><Type>Field</Type><Map>Arena</Map></Stage>"
          "<Stage ID='9010'><Type>Lab</Type><Map>Arena</Map></Stage>");
  GoToStage(9018);
  SpawnEnemy(kDummy, {150, 0});
  KillEnemies();
  ASSERT_TRUE(RunUntil([] { return stage().cleared; }));
  const int rounds = player().GetBulletCount();
  Press(Key::Space);
  Run(1.5f);
  EXPECT_EQ(player().GetBulletCount(), rounds);
  EXPECT_FALSE(player().isReloading());
  SpawnEnemy(kDummy, {150, 0});
  Step();
  Press(Key::Space);
  Run(0.3f);
  EXPECT_LT(player().GetBulletCount(), rounds);
}

// Van does not shoot at what the player cannot see: an enemy in range but off the screen is no target until
// it, or the view, comes in.
TEST_F(TargetingTest, AnEnemyOffTheScreenIsNoTarget) {
  EnterArena();
  player().arrowRange = 1000;
  player().SetPosition({-300, 0}, true);
  Run(1);
  EnemyUnit& far = SpawnEnemy(kDummy, {310, 0});
  Run(1);
  EXPECT_EQ(Aim(), nullptr);
  far.SetPosition({100, 0});
  EXPECT_EQ(Aim(), &far);
}

TEST_F(TargetingTest, TheSearchHonoursSideAndExclusions) {
  EnterArena();
  EnemyUnit& left = SpawnEnemy(kDummy, {-80, 0});
  EnemyUnit& right = SpawnEnemy(kDummy, {150, 0});
  const std::vector<Handle<GameUnit>> except{&left};
  EXPECT_EQ(hub().FindNearestTarget(Vec3(0)), &left);
  EXPECT_EQ(hub().FindNearestTarget(Vec3(0), {}, 1), &right);
  EXPECT_EQ(hub().FindNearestTarget(Vec3(0), except), &right);
  EXPECT_EQ(hub().FindNearestTarget(Vec3(0), except, -1), nullptr);
}

}  // namespace
}  // namespace df
