/*
 * Drives the battle HUD through a running game: each BattleHud test starts in the arena, sends
 * clicks, keys or direct calls, lets game time pass with Run, Step or RunUntil, and then reads the
 * widgets' public fields. Most of the checks depend on timing, so the length of each Run is chosen
 * to land just before or just after a change. The widgets are reached through hub(), through
 * player() or through their own static instances, and they share one clock, one pause state and
 * one purse. That is why several tests let one notice, reward or panel finish before they begin
 * the next. The last test needs no battle and builds its gauge from markup in a bare Harness.
 */
#include "battle/Game.h"
#include "core/controls/PressingButton.h"
#include "core/text/Localizer.h"
#include "core/utility/Hierarchy.h"
#include "data/tables/ResourceEquipment.h"
#include "engine/render/BlurSource.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "screens/hud/AmmoGauge.h"
#include "screens/hud/BuffPanel.h"
#include "screens/hud/ChargePanel.h"
#include "screens/hud/GameOverPanel.h"
#include "screens/hud/Gauge.h"
#include "screens/hud/GetEnergyUI.h"
#include "screens/hud/GetInstantItemPanel.h"
#include "screens/hud/InteractionGauge.h"
#include "screens/hud/LerpText.h"
#include "screens/hud/PausePanel.h"
#include "screens/hud/ReloadGaugeGroup.h"
#include "screens/lab/LabPanel.h"
#include "screens/lobby/AchievementToast.h"
#include "screens/story/FloorInfoPanel.h"
#include "screens/story/TutorialPanel.h"
#include "support/BattleFixture.h"
#include "units/DroneUnit.h"

namespace df {
namespace {

class BattleHud : public BattleFixture {
 protected:
  BattleHud() { EnterArena(); }

  /// Fires until the reload bar has filled that far.
  void ReloadUpTo(float fill) {
    // The trigger is let go as soon as the reload starts, so that no held fire key is left to
    // disturb what the caller presses next. A failed ASSERT returns from this helper alone, and
    // the calling test goes on.
    const ReloadGaugeGroup& bar = *ReloadGaugeGroup::instance;
    Hold(Key::Space);
    ASSERT_TRUE(RunUntil([] { return player().isReloading(); }));
    Release(Key::Space);
    ASSERT_TRUE(RunUntil([&] { return bar.uiReloadGauge->fillAmount >= fill; }));
  }

  void Pause() {
    Click("PauseButton");
    Run(0.3f);
  }

  // Returns the title once the panel is up. ASSERT macros return without a value, so a function
  // that gives back a string has to use EXPECT.
  std::string AwaitVerdict() {
    EXPECT_TRUE(RunUntil([] { return hub().gameOverPanel->isActiveAndEnabled(); }));
    return hub().gameOverPanel->title->text;
  }
};

// The trail moves by a fifth of the gap in whole numbers, rounded down, but by at least 1. From
// 100 to 50 the gap is 50, so it drops 10 to 90; then 40 gives 8 and 82, 32 gives 6 and 76, 26
// gives 5 and 71. From a gap of 9 or less it goes down one by one, and the minimum of 1 is what
// lets it arrive at 50 at all.
TEST_F(BattleHud, TheTrailOfABarWaitsThenClosesAFifthOfTheGapEachFrame) {
  Gauge& bar = *player().hpGauge;
  std::vector<int> shown;
  bar.SetValueCallback(Unowned([&](int value) { shown.push_back(value); }));
  bar.Set(100, 100);
  bar.SetValue(50);
  // Stops just short of the delay: the direct gauge has already jumped to half, while the trail
  // has not moved yet.
  Run(bar.delay - 0.05f);
  EXPECT_EQ(bar.directGauge->fillAmount, 0.5f);
  EXPECT_EQ(bar.gauge->fillAmount, 1);

  Run(1);
  EXPECT_EQ(shown, (std::vector{90, 82, 76, 71, 67, 64, 62, 60, 58, 57, 56, 55, 54, 53, 52, 51, 50}));
  EXPECT_EQ(bar.gauge->fillAmount, 0.5f);
}

// With the fill at half, the shield begins 2 units after the end of the fill, and its 30 points
// take 15 % of the bar's width.
TEST_F(BattleHud, TheShieldFollowsTheFillButStaysOnTheBar) {
  Gauge& bar = *player().hpGauge;
  const UiRect& shield = bar.shieldGauge->rect();
  const float width = bar.gauge->rect().size().x;
  EXPECT_FALSE(shield.node().active());

  bar.Set(50, 100);
  bar.SetShieldValue(30);
  EXPECT_TRUE(shield.node().active());
  EXPECT_FLOAT_EQ(shield.size().x, width * 0.15f);
  EXPECT_FLOAT_EQ(shield.anchoredPosition().x, width * 0.5f + 2);
  bar.Set(100, 100);
  // With a full bar, a shield that began after the fill would stick out past the end. It is pushed
  // back instead, so that its right edge stops at the bar's width plus the same 2 units.
  EXPECT_FLOAT_EQ(shield.anchoredPosition().x + shield.size().x, width + 2);
}

TEST_F(BattleHud, TheCounterRollsEitherWayWithoutOvershooting) {
  LerpText& counter = *hub().energyText;
  std::vector<int> shown;
  counter.SetValueCallback(Unowned([&](int value) { shown.push_back(value); }));
  // The flag puts the counter at 100 without a roll: the callback hears nothing of it, and the
  // first value reported is 101.
  counter.Set(100, true);
  for (const int value : {103, 101}) {
    counter.Set(value);
    Run(0.5f);
  }
  // Up from 100 to 103 and back down to 101, one at a time. An overshoot would show as a 104 or a
  // 100 in the list.
  EXPECT_EQ(shown, (std::vector{101, 102, 103, 102, 101}));
  EXPECT_EQ(counter.valueText->text, "101");
}

// The number of pieces rounds up, so 7 still gets a piece of its own and 40 needs a third where 30
// makes do with two. At 0.9 s the pieces are in the air and the purse is unchanged; by 1.1 s the
// whole reward is in the purse and in the save. Each round also relies on the pieces of the round
// before being gone, or they would be counted again.
TEST_F(BattleHud, ARewardFliesInChunksAndIsCreditedWhole) {
  for (const auto& [reward, chunks] : {std::pair{40, 3u}, {30, 2u}, {7, 1u}, {0, 0u}}) {
    const int before = hub().energy;
    GetEnergyUI::Instance->Show({640, 360}, reward);
    Run(0.9f);
    EXPECT_EQ(GetEnergyUI::Instance->node().GetAllInChildren<UIEnergyObject>().size(), chunks);
    EXPECT_EQ(hub().energy, before);
    Run(0.2f);
    EXPECT_EQ(hub().energy, before + reward);
    EXPECT_EQ(saved().energy, before + reward);
  }
}

TEST_F(BattleHud, EnergyInFlightDoesNotReachTheNextRun) {
  GetEnergyUI::Instance->Show({640, 360}, 40);
  hub().gameOverPanel->OnClickRetry();
  // Longer than the 1.1 s within which a reward is credited, so a flight that outlived the retry
  // would have paid out by now.
  Run(1.5f);
  EXPECT_EQ(hub().energy, 0);
}

TEST_F(BattleHud, APressInsideTheWindowReloadsAtOnceAndLeavesTheTriggerFree) {
  ReloadUpTo(0.45f);
  const UiRect& window = *ReloadGaugeGroup::instance->quickRange;
  // The window starts at twice its own width, 125.6 against 62.8. The fill of 0.45 lies inside it,
  // while the 0.2 of the early press further down lies before it.
  EXPECT_NEAR(window.anchoredPosition().x, 125.6f, 0.01f);
  EXPECT_NEAR(window.size().x, 62.8f, 0.01f);

  Click("quickReloadButton");
  Step(2);
  EXPECT_FALSE(player().isReloading());
  EXPECT_FALSE(ReloadGaugeGroup::instance->uiReloadGaugeObj->active());
  EXPECT_FALSE(hub().attackButton->pressing());
}

// The finger goes down once and is not lifted. A second reload can come only if firing went on by
// itself after the first one, which is why the sequence ends with true.
TEST_F(BattleHud, AHeldThumbKeepsFiringAcrossAReload) {
  Touch(1, CenterOf(hub().attackButton->node()));
  for (const bool reloading : {true, false, true}) {
    ASSERT_TRUE(RunUntil([=] { return player().isReloading() == reloading; }));
  }
}

TEST_F(BattleHud, AnEarlyPressOnlyCostsTheTry) {
  ReloadUpTo(0.2f);
  Click("quickReloadButton");
  ASSERT_TRUE(RunUntil([] { return ReloadGaugeGroup::instance->uiReloadGauge->fillAmount >= 0.5f; }));
  // The fill is now at a point where a first press would have counted, but the early one has used
  // up the try. QuickHit is called directly, so it is the method itself that has to refuse. The
  // reload then runs its normal course and still ends with bullets.
  ReloadGaugeGroup::instance->QuickHit();
  EXPECT_TRUE(player().isReloading());
  EXPECT_TRUE(RunUntil([] { return player().HasBullet(); }));
}

// The ratio is not proportional to time or to stages: 0.25 s gives 0.5, but four times as long
// gives 1.75 and not 2, and three stages end at 4 where a single one ends at 1. Each expected
// value differs from the one before, so a round whose callback stayed silent would fail. The
// tolerance covers one frame: at 2 per second, a sixtieth of a second is worth 0.033.
TEST_F(BattleHud, TheChargeRatioGrowsStageByStage) {
  ChargePanel& panel = *hub().chargePanel;
  float ratio = 0;
  panel.SetCallback(Unowned([&](float value) { ratio = value; }));
  for (const auto& [stages, seconds, expected] :
       {std::tuple{3, 0.25f, 0.5f}, {3, 1, 1.75f}, {3, 5, 4}, {1, 5, 1}}) {
    panel.Show(stages);
    Run(seconds);
    panel.Complete();
    EXPECT_NEAR(ratio, expected, 0.04f) << seconds << " s";
    EXPECT_FALSE(panel.isCharging());
  }
}

// Everything a boss fight can show at once: each piece keeps to its edge of the screen and off the others,
// and the middle stays open for the room.
TEST_F(BattleHud, ThePiecesOfABossFightKeepToTheEdgesAndClearOfOneAnother) {
  Node& hud = hub().canvasGroup->node();
  for (const char* shown : {"bossGaugeGroup/bossGauge", "bossGaugeGroup/bossGauge/noxMaskGauge",
                            "Reload/ReloadBar", "chargePanel", "Controls/rightButtonGroup/laserButton"})
    hud.Find(shown)->SetActive(true);
  const auto box = [&](const char* path) { return Canvas::ScreenBounds(*hud.Find(path)); };
  // Twelve pieces, so 66 pairs are compared. Some entries are children of others, such as
  // laserButton in rightButtonGroup, and these must not overlap either.
  const char* pieces[] = {"energyText",
                          "timer",
                          "Buffs",
                          "TitleShade",
                          "bossGaugeGroup/bossGauge",
                          "bossGaugeGroup/bossGauge/noxMaskGauge",
                          "Reload/ReloadBar",
                          "Reload/ReloadBar/Caption",
                          "chargePanel",
                          "Controls/joystick/Base",
                          "Controls/rightButtonGroup",
                          "Controls/rightButtonGroup/laserButton"};
  const Vec2 screen = Screen::size();
  const Vec2 middle = screen / 2.f;
  for (std::size_t i = 0; i < std::size(pieces); ++i) {
    const Bounds one = box(pieces[i]);
    // The title's band runs on past the right edge, where it fades out unseen.
    const bool endsPastTheRight = std::string_view(pieces[i]) == "TitleShade";
    EXPECT_TRUE(one.min.x >= 0 && one.min.y >= 0 && one.max.y <= screen.y &&
                (endsPastTheRight || one.max.x <= screen.x))
        << pieces[i] << " leaves the screen";
    // The middle two fifths across and half the height.
    EXPECT_FALSE(one.Overlaps({middle - screen * Vec2(0.2f, 0.25f), middle + screen * Vec2(0.2f, 0.25f)}))
        << pieces[i] << " stands in the middle";
    for (std::size_t j = i + 1; j < std::size(pieces); ++j) {
      const Bounds other = box(pieces[j]);
      // The rectangle that both boxes share. If they are apart, its min exceeds its max on some
      // axis; if they only touch, as 0 to 10 and 10 to 20 do, the two are equal. The strict
      // comparison lets neighbours share an edge.
      const Bounds common{glm::max(one.min, other.min), glm::min(one.max, other.max)};
      EXPECT_FALSE(common.min.x < common.max.x && common.min.y < common.max.y)
          << pieces[i] << " overlaps " << pieces[j];
    }
  }
}

// The gauge needs 1 s. The first round is hidden at half time and must stay silent through the
// second that follows; the other round fills, closes the gauge by itself and must not report again
// when Hide is called after it.
TEST_F(BattleHud, AnInteractionReportsOnlyWhenItFills) {
  InteractionGauge& bar = *hub().interactionGauge;
  int finished = 0;
  for (const float seconds : {0.5f, 1.1f}) {
    bar.Show("", 1, Unowned([&] { ++finished; }));
    Run(seconds);
    EXPECT_EQ(bar.node().active(), seconds < 1);
    bar.Hide();
    Run(1);
  }
  EXPECT_EQ(finished, 1);
}

TEST_F(BattleHud, BuffIconsStandStillInAPauseAndLeaveOldestFirst) {
  BuffPanel& panel = *BuffPanel::Instance;
  panel.Add(9003, 10);
  panel.Add(9003, 2);
  Run(1);
  hub().SetPaused(true);
  // Of the two icons with the same id, the older one with 10 s goes. The 2 s one stays with 1 s
  // used, hence a fill of 0.5. Had the pause not stopped its clock, the second Run would have used
  // it up. Removing 9003 must also leave the other icon alone, and removing 9008, which was not
  // added, must change nothing.
  panel.Remove(9003);
  panel.Remove(9008);
  Run(1);

  const auto icons = panel.node().GetAllInChildren<BuffIcon>();
  ASSERT_EQ(icons.size(), 1u);
  EXPECT_NEAR(icons[0]->timeImage->fillAmount, 0.5f, 0.02f);
}

TEST_F(BattleHud, NoticesTakeTurns) {
  // The floor's card, which stands where they do, goes first.
  ASSERT_TRUE(RunUntil([] { return !hub().floorInfoPanel->node().activeInHierarchy(); }));
  GetInstantItemPanel& notice = *hub().getInstantItemPanel;
  const std::array items{ResourceEquipment::Get(9001), ResourceEquipment::Get(9003)};
  // Both are asked for before a frame passes, so the second has to queue. A turn lasts at most 2.9
  // s here: the first is read at 1.4 s, the second at 4.3 s, and by 5.8 s the panel is empty.
  for (const auto* item : items) notice.Show(*item);
  for (const auto* item : items) {
    Run(1.4f);
    EXPECT_EQ(notice.itemName->text, LocalizerUtility::L(item->name));
    EXPECT_EQ(notice.canvasGroup->alpha, 1);
    Run(1.5f);
  }
  EXPECT_EQ(notice.canvasGroup->alpha, 0);
}

// As at the first box: the gun's tutorial page, its award and its card come one at a time, the notices after
// the page, whole and never bright over the page's dark; and an award stays clear of the bars above it.
TEST_F(BattleHud, AwardsAndItemsWaitForOneAnotherAndForAPageThatDimsTheScreen) {
  GetInstantItemPanel& item = *hub().getInstantItemPanel;
  AchievementToast& award = *AchievementToast::Instance;
  hub().tutorialPanel->Show(2, nullptr);
  award.Show(1);
  item.Show(*ResourceEquipment::Get(9001));
  Run(1);
  EXPECT_EQ(award.canvasGroup->alpha, 0);
  EXPECT_EQ(item.canvasGroup->alpha, 0);
  hub().tutorialPanel->Hide();

  bool awardCame = false, itemCame = false;
  // Eight seconds read frame by frame, so that even a single frame with both on screen fails. The
  // two flags make sure that the loop did not pass merely because nothing came.
  for (int frame = 0; frame < 8 * 60; ++frame) {
    Step();
    const bool awardOn = award.canvasGroup->alpha > 0, itemOn = item.canvasGroup->alpha > 0;
    ASSERT_FALSE(awardOn && itemOn) << "both at frame " << frame;
    awardCame |= awardOn;
    itemCame |= itemOn;
    if (awardOn) {
      // Screen y grows upwards, so the toast's top edge has to stay below the bars' bottom edge.
      // This is tested in every frame in which the toast is visible, its way in and out included.
      const Bounds toast = Canvas::ScreenBounds(award.node());
      for (const char* bar : {"Hud/energyText", "Hud/timer"}) {
        const Bounds other = Canvas::ScreenBounds(Find(bar));
        // Its frame's corners stand out a little.
        ASSERT_LT(toast.max.y, other.min.y - 4) << "over " << bar;
      }
    }
  }
  EXPECT_TRUE(awardCame && itemCame);

  // One that is on when a dialogue opens makes way, and comes again once it is over.
  item.Show(*ResourceEquipment::Get(9003));
  Run(0.6f);
  ASSERT_GT(item.canvasGroup->alpha, 0);
  hub().SetPaused(true);
  Step(2);
  EXPECT_EQ(item.canvasGroup->alpha, 0);
  hub().SetPaused(false);
  Run(1.4f);
  EXPECT_EQ(item.canvasGroup->alpha, 1);
}

// An award won with the lab open waits until the lab is closed; an item's notice stands clear of Van, of Yorx
// hovering over him and of the middle of the view.
TEST_F(BattleHud, NoticesKeepClearOfOpenPanelsOfVanAndOfYorx) {
  AchievementToast& award = *AchievementToast::Instance;
  hub().labPanel->Show();
  Run(0.5f);
  award.Show(1);
  Run(2);
  EXPECT_EQ(award.canvasGroup->alpha, 0) << "over the lab";
  hub().labPanel->Close();
  EXPECT_TRUE(RunUntil([&] { return award.canvasGroup->alpha > 0.5f; }, 2));
  // Lets the award leave first; awards and items wait for one another, and the item's alpha has to
  // be 1 a second after its Show.
  Run(4);

  GetInstantItemPanel& item = *hub().getInstantItemPanel;
  item.Show(*ResourceEquipment::Get(9001));
  Run(1);
  ASSERT_EQ(item.canvasGroup->alpha, 1);
  const Bounds notice = Canvas::ScreenBounds(item.node());
  // The bodies are measured in world units and the notice on the screen, so the bodies are
  // converted before they are compared.
  const Affine toScreen = hub().mainCamera->WorldToScreen();
  for (const Node* body : {&player().node(), &hub().drone->node()})
    EXPECT_FALSE(notice.Overlaps(toScreen.Apply(Utility::DrawnArea(*body)))) << body->name;
  EXPECT_FALSE(notice.Overlaps(Bounds::Around(Screen::size() / 2.f, Screen::size() / 2.f)));
}

TEST_F(BattleHud, ThePauseScreenHoldsTheBattleUntilItIsResumed) {
  // 125.7 s are 2 minutes and 5.7 seconds, and the text drops the fraction.
  hub().timeScore = 125.7f;
  Pause();
  EXPECT_TRUE(hub().paused());
  EXPECT_EQ(hub().pausePanel->recordText->text, "시간 점수: 2분 5초");
  // As when English is chosen in the settings opened from here.
  Localizer::Instance().ChangeLocale(Localizer::Locale::EN_US);
  Step();
  EXPECT_EQ(hub().pausePanel->recordText->text, "Time score: 2 min 5 s");
  Localizer::Instance().ChangeLocale(Localizer::Locale::KR);

  Click("PausePanel/Resume");
  // Pressed straight after Resume, before the second that lets the panel go. The later choice must
  // not turn the resumed battle into a lost one.
  Click("PausePanel/GiveUp");
  Run(1);
  EXPECT_FALSE(hub().paused());
  EXPECT_FALSE(hub().blurSource->enabled());
  EXPECT_FALSE(hub().gameOverPanel->node().active()) << "the first choice stands";
}

TEST_F(BattleHud, GivingUpCountsTheGainAndARetryStartsClean) {
  hub().AddEnergy(80);
  Pause();
  Click("PausePanel/GiveUp");
  EXPECT_EQ(AwaitVerdict(), "행동 불능");
  const Text& reward = *hub().gameOverPanel->energyText->valueText;
  // When the panel appears, the counter stands at half the gain, 40 of 80, and rolls up the rest
  // in the time that follows.
  EXPECT_EQ(reward.text, "40");
  Run(3);
  EXPECT_EQ(reward.text, "80");

  Click("GameOverPanel/Retry");
  Run(1);
  EXPECT_EQ(stage().id, kSafeRoom);
  EXPECT_FALSE(hub().paused());
  EXPECT_FALSE(hub().blurSource->enabled());
}

TEST_F(BattleHud, TheGainCountsFromTheStartPurseOrTheLastLab) {
  const auto gainShown = [this] {
    Pause();
    Click("PausePanel/GiveUp");
    AwaitVerdict();
    // The counter needs time to roll to its end; read too early, it would give a figure on the
    // way.
    Run(3);
    const std::string shown = hub().gameOverPanel->energyText->valueText->text;
    Click("GameOverPanel/Retry");
    Run(1);
    return shown;
  };
  // The start stage sets the purse, and then a lab is passed through.
  hub().SetStartEnergy(5);
  hub().AddEnergy(9);
  // The purse holds 14 by now, but the 5 it started with do not count as gain. In the second run
  // nothing is earned after the 5 were set, and passing through the safe room must not turn them
  // into a gain.
  EXPECT_EQ(gainShown(), "9");
  hub().SetStartEnergy(5);
  GoToStage(kSafeRoom);
  EnterArena();
  EXPECT_EQ(gainShown(), "0");
}

TEST_F(BattleHud, TimeOutsAndWinsHaveTitlesOfTheirOwn) {
  hub().lifeTimer = 0.1f;
  EXPECT_EQ(AwaitVerdict(), "시간 초과");
  Click("GameOverPanel/Retry");
  Run(1);

  hub().GameOver(true);
  EXPECT_EQ(AwaitVerdict(), "임무 완수");
  Click("GameOverPanel/ToLobby");
  EXPECT_TRUE(Game::Instance->IsLobby());
}

// Enter takes the retry, the button in front; Space, the fire key, does not.
TEST_F(BattleHud, EnterRetriesFromTheEndOfARun) {
  hub().lifeTimer = 0.1f;
  EXPECT_EQ(AwaitVerdict(), "시간 초과");
  Run(1);
  // Space comes first: if it took the retry, the panel would be gone and Return would have nothing
  // left to prove.
  Press(Key::Space);
  Run(0.5f);
  EXPECT_TRUE(hub().gameOverPanel->node().active());
  Press(Key::Return);
  Run(1);
  EXPECT_FALSE(hub().gameOverPanel->node().active());
  EXPECT_EQ(stage().id, kSafeRoom);
}

// The markup's attributes tie the gauge's fields to nodes by name. The divider template stands
// outside Dividers, so only its copies are counted there, and four rounds need three dividers.
TEST(AmmoGauge, RefillsAWhileAfterTheLastShot) {
  Harness game;
  auto& magazine = game.Spawn(R"(
    <Node>
      <AmmoGauge gauge="Exact" ammoGauge="Whole" dividerTemplate="Divider" dividersTransform="Dividers"/>
      <Node name="Exact"><Image/></Node>
      <Node name="Whole"><Image/></Node>
      <Node name="Divider"><UiRect/></Node>
      <Node name="Dividers"/>
    </Node>)")
                       .Require<AmmoGauge>();
  magazine.Set(1, 4);
  EXPECT_EQ(magazine.dividersTransform->childCount(), 3);
  EXPECT_TRUE(magazine.UseAmmo());
  game.Run(1.9f);
  // The magazine is still empty 1.9 s after the shot. This failed try must not restart the wait,
  // because the refill is expected at 2.1 s, only 0.2 s after it, and it fills the whole magazine
  // at once.
  EXPECT_FALSE(magazine.UseAmmo());
  game.Run(0.2f);
  EXPECT_EQ(magazine.ammoGauge->fillAmount, 1);
}

}  // namespace
}  // namespace df
