/*
 * Drives the battle's input from the outside, through held keys, fake touches and clicks, and
 * checks what reaches the player and the weapon. Tests that need special gear add an equipment row
 * under one shared id, enter the arena and put the item on, so the effect of wearing it, and in
 * some tests of taking it off, can be seen. Movement is judged by the direction actually covered,
 * not by the state of the controls.
 */
#include "core/controls/PressingButton.h"
#include "core/controls/VariableJoystick.h"
#include "support/BattleFixture.h"
#include "units/equipment/EquipmentManager.h"

namespace df {
namespace {

class ControlsTest : public BattleFixture {
 protected:
  static constexpr int kItem = 9101;

  // The row has to be in the table before the arena is entered and the item equipped. The values
  // are spliced into it as raw XML, such as "<Laser>1</Laser>".
  void EnterArenaWearing(std::string_view values) {
    AddRows("Equipments", fmt::format("<Equipment ID='{}'><Part>Top</Part>{}</Equipment>", kItem, values));
    EnterArena();
    Equip(kItem);
  }
  // Two frames pass before measuring so that a change of input has taken effect. Only the
  // direction of the next ten frames is returned, and a player who stands still yields a zero
  // vector.
  Vec2 WayWalked() {
    Step(2);
    const Vec2 from = player().pos();
    Step(10);
    return Normalized(Vec2(player().pos()) - from);
  }
};

TEST_F(ControlsTest, TheStickWinsOverTheKeysAndLocksThemWhenOff) {
  EnterArena();
  Hold(Key::RightArrow);
  EXPECT_EQ(WayWalked(), Vec2(1, 0));
  Touch(0, {250, 200});
  Step();
  // The finger moves 60 straight up while the right arrow is still held, so a y near 1 means the
  // key adds nothing sideways.
  Touch(0, {250, 260});
  EXPECT_NEAR(WayWalked().y, 1, 1e-3);
  hub().joystick->Set(false);
  EXPECT_EQ(WayWalked(), Vec2(0));
}

TEST_F(ControlsTest, AQuickReloadLeavesNoTriggerPulled) {
  EnterArena();
  const std::function<void()> tries[] = {[this] { Press(Key::Space); },
                                         [this] { Click("Hud/quickReloadButton"); }};
  for (const auto& tryQuickReload : tries) {
    Hold(Key::Space);
    ASSERT_TRUE(RunUntil([] { return hub().quickReloadButton->active(); }));
    Release(Key::Space);
    Step(2);
    // Space is already up here, so a trigger still pressed afterwards could only come from the
    // quick reload itself.
    tryQuickReload();
    Step(2);
    EXPECT_FALSE(hub().quickReloadButton->active() || hub().attackButton->pressing());
  }
}

TEST_F(ControlsTest, AHeldFingerKeepsFiringThroughAReload) {
  EnterArena();
  const Vec2 button = CenterOf(hub().attackButton->node());
  Touch(0, button);
  // The finger stays down through all three waits: the magazine empties, fills again, and then the
  // quick reload is offered.
  ASSERT_TRUE(RunUntil([] { return !player().HasBullet(); }));
  ASSERT_TRUE(RunUntil([] { return player().HasBullet(); }));
  ASSERT_TRUE(RunUntil([] { return hub().quickReloadButton->active(); }));

  Lift(0, button);
  Step(2);
  Touch(0, button);
  Step(10);
  EXPECT_TRUE(hub().attackButton->pressing()) << "also one that came down for a quick reload";
}

TEST_F(ControlsTest, AChargeFiresOnRelease) {
  EnterArenaWearing("<ChargeAttack>1</ChargeAttack>");
  const int rounds = player().GetBulletCount();
  Hold(Key::Space);
  Run(4);
  // Four seconds of holding cost no round; the single round goes on release.
  EXPECT_EQ(player().GetBulletCount(), rounds);
  Release(Key::Space);
  Step(2);
  EXPECT_EQ(player().GetBulletCount(), rounds - 1);
  EXPECT_TRUE(Logged("Charge: 4"));
}

TEST_F(ControlsTest, TheLaserButtonStaysWhileTheLaserIsWorn) {
  EnterArenaWearing("<Laser>1</Laser>");
  hub().ResetControllers();
  EXPECT_TRUE(hub().laserButton->active());
  hub().AddEnergy(0);
  Restart();
  StartRun();
  EXPECT_TRUE(hub().laserButton->active());
  EquipmentManager::Instance().UnEquip(kItem);
  EXPECT_FALSE(hub().laserButton->active());
}

TEST_F(ControlsTest, ClonesStandBesideThePlayerAndFollowLate) {
  EnterArenaWearing("<ClonePlayer>5</ClonePlayer>");
  Run(0.3f);
  const PlayerUnit &left = *hub().clonedPlayers[0], &right = *hub().clonedPlayers[1];
  EXPECT_EQ(left.pos().x, -20);
  EXPECT_EQ(right.pos().x, 20);
  Hold(Key::UpArrow);
  Step(8);
  Release(Key::UpArrow);
  // Eight frames of walking have not moved the clone yet. Half a second later it has caught up to
  // within 0.01.
  EXPECT_EQ(left.pos().y, 0);
  Run(0.5f);
  EXPECT_GT(player().pos().y, 5);
  EXPECT_NEAR(left.pos().y, player().pos().y, 0.01);

  EquipmentManager::Instance().UnEquip(kItem);
  EXPECT_FALSE(left.node().active() || right.node().active());
}

TEST_F(ControlsTest, TheMagazineFollowsWhatIsWorn) {
  EnterArenaWearing("<AmmoCount>2</AmmoCount>");
  const int rounds = player().GetBulletCount();
  EquipmentManager::Instance().UnEquip(kItem);
  // Taking the item off removes its two extra rounds at once, with no frame run in between.
  EXPECT_EQ(player().GetBulletCount(), rounds - 2);
}

}  // namespace
}  // namespace df
