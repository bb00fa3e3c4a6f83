/*
 * Checks the battle's countdown: when it drains, refills or holds, how it is written and coloured,
 * and what follows when it reaches zero. Tests write the hub's timer directly, run the game for a
 * known number of seconds and compare. The time score is followed beside it, because the two do
 * not always move together.
 */
#include "core/Colors.h"
#include "core/text/Localizer.h"
#include "data/tables/ResourceStage.h"
#include "engine/base/Time.h"
#include "engine/ui/Text.h"
#include "screens/hud/GameOverPanel.h"
#include "support/BattleFixture.h"

namespace df {
namespace {

class CountdownTest : public BattleFixture {
 protected:
  // The minute, second and hundredth texts are joined without adding anything, so the colons
  // compared below come from the texts themselves.
  static std::string Digits() {
    return hub().minuteTimerText->text + hub().timerText->text + hub().milliTimerText->text;
  }
};

TEST_F(CountdownTest, EachKindOfStageDrainsRefillsOrHoldsIt) {
  struct Case {
    int id;
    std::string type;
    bool enemy;
    float left, score;
  };
  // Each case starts at 100 and runs three seconds. A field drains to 97 and scores 3 even when
  // empty, a boss room does so only with an enemy in it, and a lab or charge room goes up to the
  // full 180.
  const Case cases[] = {{9010, "Field", false, 97, 3},  {9011, "Boss", true, 97, 3},
                        {9012, "Boss", false, 100, 0},  {9013, "Event", true, 100, 0},
                        {9014, "Start", false, 100, 0}, {9015, "Lab", false, 180, 0},
                        {9016, "Charge", false, 180, 0}};
  for (const Case& c : cases) {
    AddRows("Stages", fmt::format("<Stage ID='{}'><Type>{}</Type><Map>Arena</Map></Stage>", c.id, c.type));
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    GoToStage(c.id);
    if (c.enemy) SpawnEnemy(kDummy, {200, 0});
    // Both values are set after arriving, so that nothing done on entering the stage counts
    // towards the result.
    hub().lifeTimer = 100;
    hub().timeScore = 0;
    Run(3);
    EXPECT_NEAR(hub().lifeTimer, c.left, 0.01);
    EXPECT_NEAR(hub().timeScore, c.score, 0.01);
  }
}

// Once a boss has fallen its room fills the countdown up again, as a lab does, so that what follows it is
// timed afresh however long the fight took.
TEST_F(CountdownTest, AFallenBossFillsTheCountdownUpAgain) {
  AddRows("Stages", "<Stage ID='9017'><Type>Boss</Type><Map>Arena</Map></Stage>");
  GoToStage(9017);
  SpawnEnemy(kDummy, {200, 0});
  hub().lifeTimer = 100;
  Run(1);
  EXPECT_LT(hub().lifeTimer, 100);
  KillEnemies();
  Run(3);
  // The comparison is exact: the refill has to stop at the full time and stay there, not overshoot
  // or start draining again.
  EXPECT_EQ(hub().lifeTimer, Scene_Game::kFullTime);
  EXPECT_EQ(hub().timerText->color, Colors::green);
}

TEST_F(CountdownTest, TheLastBossCostsScoreButNoTime) {
  EnterArena();
  // Only the id is changed while the arena stays loaded, so the id by itself must select this
  // rule: score rises by 1 in a second and the timer does not move.
  stage().id = Stage::kLastBoss;
  hub().lifeTimer = 100;
  hub().timeScore = 0;
  Run(1);
  EXPECT_EQ(hub().lifeTimer, 100);
  EXPECT_NEAR(hub().timeScore, 1, 0.01);
}

TEST_F(CountdownTest, DigitsTurnYellowThenRed) {
  EnterArena();
  // Digits are cut off, not rounded: 59.995 reads 00:59:99 rather than a full minute. The extra
  // half hundredth keeps float error from tipping the last digit.
  const std::tuple<float, std::string, Color> cases[] = {{65.505f, "01:05:50", Colors::white},
                                                         {59.995f, "00:59:99", Colors::yellow},
                                                         {9.075f, "00:09:07", Colors::red}};
  for (const auto& [left, digits, color] : cases) {
    // The coming frame drains one step before the digits are compared, so that step is added in
    // advance.
    hub().lifeTimer = left + Time::kStep;
    Step();
    EXPECT_EQ(Digits(), digits);
    EXPECT_EQ(hub().timerText->color, color);
  }
}

TEST_F(CountdownTest, StandsStillWhilePaused) {
  EnterArena();
  hub().SetPaused(true);
  const float before = hub().lifeTimer;
  Run(1);
  EXPECT_EQ(hub().lifeTimer, before);
}

TEST_F(CountdownTest, RunningOutEndsTheRunAndARetryBeginsAtTheLab) {
  EnterArena();
  hub().lifeTimer = 0.1f;
  ASSERT_TRUE(RunUntil([] { return hub().gameOverPanel->node().active(); }, 1));
  // The last frame may take more than was left, yet the digits stop at zero.
  EXPECT_EQ(Digits(), "00:00:00");
  // The panel says where the retry begins, and that the purse and the parts stay.
  const Text& resume = *hub().gameOverPanel->resumeText;
  EXPECT_TRUE(resume.node().activeInHierarchy());
  EXPECT_EQ(resume.text, fmt::format("다시 도전하면 {} {}에서 시작하며, 모은 에너지와 장비는 그대로입니다.",
                                     LocalizerUtility::L(ResourceStage::Get(kSafeRoom)->floor),
                                     LocalizerUtility::L(ResourceStage::Get(kSafeRoom)->name)));

  hub().gameOverPanel->OnClickRetry();
  // No frame runs after the click, so the stage and the digits must be reset by the retry itself.
  EXPECT_EQ(stage().id, kSafeRoom);
  EXPECT_EQ(Digits(), "03:00:00");
  const float x = player().pos().x;
  Hold(Key::RightArrow);
  Run(0.3f);
  // Movement must work again too; a retry that left the controls locked would fail here.
  EXPECT_GT(player().pos().x, x + 10);
}

}  // namespace
}  // namespace df
