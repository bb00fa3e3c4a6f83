/*
 * Checks the player's magazine, his revival after death and his movement in the fixture's running
 * game. Each test sets the scene with items, enemies or spawned nodes, acts through calls such as
 * Fire, Hurt or Hold, and lets time pass with Run, Step or RunUntil before it looks at the
 * outcome. The expected numbers rest on a magazine of 3, an attack of 10 and a maximum health of
 * 100.
 */
#include "CombatFixture.h"
#include "engine/animation/Animator.h"
#include "engine/base/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "screens/hud/GameOverPanel.h"
#include "units/player/AvatarController.h"

namespace df {
namespace {

using Magazine = CombatFixture;
using Movement = CombatFixture;

class Revival : public CombatFixture {
 protected:
  // Static, so that it can be handed to RunUntil as it is.
  static bool gameOverShown() { return hub().gameOverPanel->node().active(); }
};

TEST_F(Magazine, ReloadsAtOnceWhenEmptyAndAfterAWaitOtherwise) {
  Begin({Item("<ReloadSpeed>100</ReloadSpeed>")});
  for (int shot = 0; shot < 3; ++shot) Fire();
  EXPECT_TRUE(player().isReloading());
  // The reload takes between 0.4 and 0.6 seconds here: still empty at the first look, full at the
  // second.
  Run(0.4f);
  EXPECT_FALSE(player().HasBullet());
  Run(0.2f);
  EXPECT_EQ(player().GetBulletCount(), 3);

  Fire();
  // With bullets left, the reload waits for about a second without a shot: not yet at 0.9, under
  // way at 1.1.
  Run(0.9f);
  EXPECT_FALSE(player().isReloading());
  Run(0.2f);
  EXPECT_TRUE(player().isReloading());
  Fire();
  // Long enough for a whole reload, so the count of 3 - 1 - 1 = 1 shows that none went on.
  Run(0.6f);
  EXPECT_EQ(player().GetBulletCount(), 1) << "an attack cancels the reload";
}

TEST_F(Magazine, WithoutAReloadTimeRefillsAtOnce) {
  Begin({Item("<ReloadTime>-1</ReloadTime>")});
  for (int shot = 0; shot < 3; ++shot) Fire();
  // The third shot empties the magazine, and with a negative time it is full again with no time
  // passing.
  EXPECT_EQ(player().GetBulletCount(), 3);
}

TEST_F(Magazine, AQuickReloadStrengthensThreeShots) {
  Begin({Item("<QuickReloadAtkPer>50</QuickReloadAtkPer>")});
  const EnemyUnit& enemy = Dummy({80, 0});
  player().ReloadEnd(true);
  for (int shot = 0; shot < 4; ++shot) {
    Volley();
    Run(0.3f);
  }
  // The bonus lifts 10 to 15 for three shots, and the fourth is back at 10: 55 in all.
  EXPECT_EQ(Lost(enemy), 3 * 15 + 10);
}

TEST_F(Magazine, ClonesShootAlongWithVolleysOfTheirOwnAndLeaveThePlayersReloadAlone) {
  Begin({Item("<ClonePlayer>2</ClonePlayer><CloneAtk>50</CloneAtk>")});
  Run(0.3f);
  const EnemyUnit& enemy = Dummy({120, 0});
  Fire();
  Run(2.2f);
  // Their hits are no repeats of his.
  EXPECT_EQ(Lost(enemy), 10 + 5 + 5);
  // The wait and the reload fit into the 2.2 seconds, although the clones fire in between.
  EXPECT_EQ(player().GetBulletCount(), 3);
}

TEST_F(Revival, RestoresTheViewThePoseAndTheNumbers) {
  Begin({Item("<Revive HpPer='40'>1</Revive>")});
  // A speed and an attribute that must both be gone after the revival.
  player().buffManager->AddBuff("Rush",
                                BaseEquipment::FromValues({{"SpeedPer", "50"}, {"Attribute", "Ice"}}));
  Hurt(500);
  // Death slows time down; the check after the revival expects it back at 1.
  EXPECT_LT(Time::scale(), 1);
  ASSERT_TRUE(RunUntil([] { return player().live; }));
  // Leaves time for the camera, the black field and the pose to settle.
  Run(4);

  EXPECT_EQ(player().hp, 40);
  EXPECT_FALSE(gameOverShown());
  EXPECT_EQ(Time::scale(), 1);
  EXPECT_NEAR(hub().mainCamera->orthographicSize, Scene_Game::kNormalZoom, 1);
  // The field counts as cleared when it is either inactive or fully transparent.
  EXPECT_FALSE(hub().blackField->node().active() && hub().blackField->color.a > 0);
  EXPECT_TRUE(player().controller->animator->IsPlaying("Idle"));
  EXPECT_FLOAT_EQ(player().additionalSpeedRatio, 0);
  EXPECT_EQ(player().buffManager->attribute, ResourceEquipment::Attribute::Normal);

  Hurt(500);
  EXPECT_TRUE(RunUntil(gameOverShown)) << "the revive is spent";
}

TEST_F(Revival, DyingInTheFrameOfTheLastShotLeavesTheGunWorking) {
  Begin({Item("<Revive>1</Revive>")});
  Fire();
  Fire();
  // Two of three bullets are gone. No frame passes between this click and the hurt, so the last
  // shot and the death fall together.
  hub().OnClickAttack();
  Hurt(500);
  ASSERT_TRUE(RunUntil([] { return player().live; }));
  EXPECT_FALSE(player().isAttacking());
  // The magazine was emptied by the shot that death cut short, so a reload has to start anew.
  EXPECT_TRUE(RunUntil([] { return player().HasBullet(); }, 2));
}

TEST_F(Revival, AFailedChanceEndsTheRun) {
  // A rate of 0 makes the chance fail each time, which keeps the outcome fixed.
  Begin({Item("<ReviveChance Rate='0'>1</ReviveChance>")});
  Hurt(500);
  EXPECT_TRUE(RunUntil(gameOverShown));
}

TEST_F(Revival, RevivesAreSpentInTheOrderTheirItemsWerePutOn) {
  const int first = Item("<Revive HpPer='30'>1</Revive>", "Back");
  const int second = Item("<Revive HpPer='80'>1</Revive>");
  // Put on against the order of their ids.
  Begin({second, first});
  // The 80 comes first because its item was put on first, and the death after the loop finds
  // nothing left to spend.
  for (const int percent : {80, 30}) {
    Hurt(500);
    ASSERT_TRUE(RunUntil([] { return player().live; }));
    EXPECT_EQ(player().hp, player().maxHp * percent / 100);
  }
  Hurt(500);
  EXPECT_TRUE(RunUntil(gameOverShown));
}

TEST_F(Movement, ItemsSpeedItUpAndSlowAreasHalveIt) {
  Begin({Item("<MoveSpeedPer>20</MoveSpeedPer>")});
  const auto walk = [this] {
    const float before = player().pos().x;
    Hold(Key::RightArrow);
    Run(0.5f);
    Release(Key::RightArrow);
    Step();
    // Dividing by the speed gives seconds of plain walking: half a second with 20 percent more is
    // 0.6, and half of that in a slow area is 0.3.
    return (player().pos().x - before) / player().speed;
  };
  EXPECT_NEAR(walk(), 0.6f, 0.03f);
  Node& area = Spawn("<Node name='SlowArea'><BoxCollider isTrigger='true' size='600'/></Node>");
  Step(2);
  EXPECT_NEAR(walk(), 0.3f, 0.03f);
  area.Destroy();
  Step(2);
  EXPECT_NEAR(walk(), 0.6f, 0.03f);
}

TEST_F(Movement, ADamageZoneTurnsHimBackEvenIfItCoversTheStart) {
  Begin();
  player().SetPosition({200, 0});
  Spawn("<Node name='DamageZone' position='200 0'><BoxCollider isTrigger='true' size='100'/></Node>");
  Step(2);
  // The zone spans 150 to 250, so he must come out on the side of the start and not far from the
  // edge.
  EXPECT_THAT(player().pos().x, testing::AllOf(testing::Gt(100), testing::Lt(150)));
  // This one spans -500 to 500 and leaves no free place to turn back to, so he is put at the start
  // itself.
  Spawn("<Node name='DamageZone'><BoxCollider isTrigger='true' size='1000'/></Node>");
  Step(2);
  EXPECT_NEAR(player().pos().x, 0, 1);
}

TEST_F(Movement, AKnockbackStopsAtTheWall) {
  Begin();
  player().SetPosition({280, 0});
  // The full push would take him from 280 to 320, where the wall stands.
  player().Knockback(40, {1, 0});
  Run(0.5f);
  EXPECT_THAT(player().pos().x, testing::AllOf(testing::Ge(280), testing::Lt(320)));
}

TEST_F(Movement, PausingTwiceDoesNotFreezeForGood) {
  Begin();
  player().Pause();
  player().Pause();
  player().Idle();
  EXPECT_EQ(player().controller->animator->speed, 0);
  player().Resume();
  // One Resume ends both pauses. If the second Pause had stored the speed it found, 0, that is
  // what would come back.
  EXPECT_EQ(player().controller->animator->speed, 1);
}

}  // namespace
}  // namespace df
