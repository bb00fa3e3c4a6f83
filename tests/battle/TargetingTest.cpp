#include "support/BattleFixture.h"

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
