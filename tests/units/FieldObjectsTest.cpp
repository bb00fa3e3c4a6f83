/*
 * Checks what stands or lies in the arena: cover and crates, pylons, traps, warnings, slow areas
 * and the player's laser. Objects are placed from their templates, with attributes changed where a
 * case needs it, and then shot at or hit directly. Things that expire are watched on both sides of
 * their end. Handles are used where the thing may be destroyed during the test, since they then
 * read as false.
 */
#include "battle/Map.h"
#include "core/Constants.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/templates/Templates.h"
#include "support/BattleFixture.h"
#include "units/field/Laser.h"
#include "units/field/SlowArea.h"
#include "units/field/WarningArea.h"
#include "units/field/WorldObject.h"
#include "units/pickups/DroppedItem.h"
#include "units/projectiles/ArrowFactory.h"

namespace df {
namespace {

class FieldObjectsTest : public BattleFixture {
 protected:
  FieldObjectsTest() {
    // Bare rows are enough, as these items just have to exist to be dropped.
    AddRows("Equipments", R"(<Equipment ID="90001"/><Equipment ID="90002"/>)");
    EnterArena();
  }

  /// An object of that template at (150, 0), with `changes` as the content of its node.
  WorldObject& Place(std::string_view name, std::string_view changes = {}) {
    // The object goes below the current map's node, and one frame passes before it is handed out.
    Node& node = Spawn(fmt::format(R"(<Node template="{}" position="150 0">{}</Node>)", name, changes),
                       &hub().currentMap->node());
    Step();
    return node.Require<WorldObject>();
  }

  /// Fires one point of object damage across the object's place; true when the shot was stopped.
  bool ShotIsStopped(int team) {
    // The shot starts 50 units before the object and flies 300 * 0.35 = 105 units, so one that is
    // not stopped is well past it at the end of the run.
    Arrow& shot = *ArrowFactory::Instance->Make("Hostile_Orb");
    shot.SetPosition({100, 8}).SetType(Arrow::Type::Bullet).SetSpeed(300).DirectionTo({200, 8});
    shot.SetTeam(team).SetObjectAtk(1).Shoot();
    const Handle flying = &shot;
    Run(0.35f);
    // A stopped shot may be gone altogether or merely no longer live; both count.
    return !flying || !flying->live();
  }

  static std::string LookOf(const WorldObject& object) {
    return object.node().Find("IMG")->Require<SpriteRenderer>().sprite->name;
  }
};

TEST_F(FieldObjectsTest, TheFlagsDecideWhichShotsStopAndWhichDamage) {
  using namespace Constants;
  // Stopping a shot and losing health are separate: cover can stop a shot unharmed, or lose a
  // point to one that flies on.
  const struct {
    const char* flags;
    int team;
    bool stopped;
    int loss;
  } cases[] = {
      {"", Team::Enemy, true, 1},
      {"", Team::Player, true, 1},
      {R"(playerCanDamage="false")", Team::Player, true, 0},
      {R"(arrowCanDamage="false")", Team::Enemy, true, 0},
      {R"(enemyOnly="true")", Team::Player, false, 0},
      {R"(arrowHit="false")", Team::Enemy, false, 0},
      {R"(arrowPassThrough="true")", Team::Enemy, false, 1},
  };
  for (const auto& [flags, team, stopped, loss] : cases) {
    WorldObject& cover = Place("Cover", fmt::format("<WorldObject {}/>", flags));
    EXPECT_EQ(ShotIsStopped(team), stopped) << flags;
    EXPECT_EQ(cover.maxHp() - cover.hp(), loss) << flags;
    // The next cover takes the same place, and its shot must meet that one alone.
    cover.node().Destroy();
  }
}

TEST_F(FieldObjectsTest, ACrateCracksBreaksAndOpensTheWay) {
  WorldObject& crate = Place("Crate");
  EXPECT_TRUE(hub().currentMap->IsBlockOrWall({150, 0}));
  for (const char* look : {"Crate_Cracked", "Crate_Broken", "Crate_Rubble"}) {
    EXPECT_TRUE(crate.Hit({.objectValue = 1}));
    EXPECT_EQ(LookOf(crate), look);
    // Three frames are too few for the shake to end, so the next hit falls into it. The picture
    // must still come to rest at 0, not at the place where a hit caught it.
    Step(3);
  }
  EXPECT_FALSE(hub().currentMap->IsBlockOrWall({150, 0}));
  EXPECT_FALSE(ShotIsStopped(Constants::Team::Enemy));
  EXPECT_FLOAT_EQ(crate.node().Find("IMG")->position().x, 0) << "hits in mid-shake moved it";
  // What is broken stays broken: healing does not bring it back.
  crate.AddHp(1);
  EXPECT_EQ(crate.hp(), 0);
}

TEST_F(FieldObjectsTest, ItemsDropOnLossesAndTheBreakingHitDropsBothKinds) {
  const Handle crate = &Place("Crate", R"(<WorldObject destroyOnDie="true"/><WorldObjectItemDrop><pairs>
      <Item when="Hit" item="90001"/><Item when="Break" item="90002"/></pairs></WorldObjectItemDrop>)");
  const auto dropped = [] { return hub().gameTransform->GetAllInChildren<DroppedItem>().size(); };
  // The crate has 3 points. Losing 2 is one hit and drops one item, however many points it costs;
  // healing by 5 stops at 3 and drops nothing. The blow of 9 is both a hit and the break, so it
  // adds two items, making 3.
  crate->Hit({.objectValue = 2});
  crate->AddHp(5);
  EXPECT_EQ(crate->hp(), 3);
  EXPECT_EQ(dropped(), 1u);
  crate->Hit({.objectValue = 9});
  EXPECT_EQ(dropped(), 3u);
  // The object leaves the hub's list at once, but its node goes with the next frame.
  EXPECT_TRUE(hub().worldObjects.empty());
  Step();
  EXPECT_FALSE(crate);
}

TEST_F(FieldObjectsTest, AChargerLuredIntoAShieldPylonBreaksItAndLosesItsShield) {
  const EnemyUnit& bull = SpawnEnemy(10403, {250, 0});
  const WorldObject& pylon = Place("ShieldPylon");
  // Time for the pylon to give its buff, which has to be seen before the charge breaks the pylon;
  // otherwise its absence at the end would prove nothing.
  Run(0.3f);
  EXPECT_TRUE(bull.buffManager->Has(EnemyUnit::kPylonObjectBuff));
  ASSERT_TRUE(RunUntil([&] { return !pylon.live(); }, 3));
  EXPECT_FALSE(bull.buffManager->Has(EnemyUnit::kPylonObjectBuff));
}

TEST_F(FieldObjectsTest, EveryFloorTrapHurtsWhoStandsOnItAndNotWhoStandsInTheNextCell) {
  for (const char* name : {"Trap_Shock", "Trap_Spikes", "Trap_Vent", "Trap_Saw"}) {
    Node& trap = Instantiate(Templates::Find(name), hub().gameTransform);
    // The two neighbouring cells come first and must stay harmless for the full 4 s; the same wait
    // on the trap's own cell has to bring a hit.
    for (const float y : {32.f, -32.f, 0.f}) {
      player().SetHp(player().maxHp);
      player().SetPosition({0, y});
      EXPECT_EQ(RunUntil([] { return player().hp < player().maxHp; }, 4), y == 0) << name << " at " << y;
    }
    trap.Destroy();
  }
}

TEST_F(FieldObjectsTest, AWarningCoversItsLineCallsBackOnTimeAndGoes) {
  const Handle warning = hub().MakeWarningArea();
  int calls = 0;
  warning->ShowLine({0, 0}, {200, 0}, 25, 2);
  warning->SetCallback(Unowned([&] { ++calls; }));
  const SpriteRenderer& picture = *warning->spriteRenderer;
  const Vec2 corner =
      glm::abs(picture.node().worldTransform().Apply(picture.localBounds().max) - Vec2(100, 0));
  EXPECT_LT(glm::distance(corner, Vec2(100, 12.5f)), 0.1f);

  Run(0.5f);
  EXPECT_NEAR(picture.color.a, 0.6f, 0.02f);
  // This ends at 1.95 s, just short of the 2 s asked for, and the next run ends at 2.2 s. By then
  // the callback has run once and the warning is gone.
  Run(1.45f);
  EXPECT_EQ(calls, 0);
  Run(0.25f);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(warning);
}

TEST_F(FieldObjectsTest, ASlowAreaHalvesThePlayersSpeedWhileItLasts) {
  // Measures one move from the origin, so the x reached is the distance covered. The two frames
  // before it let an area at that place take effect, or one that has ended let go.
  const auto stride = [this] {
    player().SetPosition({0, 0});
    Step(2);
    player().Move({1, 0});
    return player().pos().x;
  };
  const float normal = stride();
  hub().MakeSlowArea("LargeSlowArea", {0, 0}, 1);
  EXPECT_FLOAT_EQ(stride(), normal / 2);
  Run(1.4f);
  EXPECT_FALSE(hub().gameTransform->GetInChildren<SlowArea>());
  EXPECT_FLOAT_EQ(stride(), normal);
}

TEST_F(FieldObjectsTest, ASlowAreaDoesNotFollowThePlayerToTheNextStage) {
  // It would last 30 s, so its absence afterwards is due to the change of stage and not to its
  // age.
  hub().MakeSlowArea("SlowArea", {100, 0}, 30);
  GoToStage(kSafeRoom);
  EXPECT_FALSE(hub().gameTransform->GetInChildren<SlowArea>());
}

TEST_F(FieldObjectsTest, TheLaserTurnsToTheTargetBurnsItAndGoesOut) {
  EnemyUnit& enemy = SpawnEnemy(99999, {60, -120});
  player().laser->Show(2);
  // The laser is shown for 2 s, so it is out by now, and the further second must cost the enemy
  // nothing.
  Run(2.6f);
  const int left = enemy.hp;
  EXPECT_LT(left, enemy.maxHp);
  EXPECT_FALSE(player().laser->node().active());
  Run(1);
  EXPECT_EQ(enemy.hp, left);
}

}  // namespace
}  // namespace df
