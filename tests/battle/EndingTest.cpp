#include "battle/Game.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "screens/hud/GameOverPanel.h"
#include "support/BattleFixture.h"

namespace df {
namespace {

class EndingTest : public BattleFixture {
 protected:
  /// On the last stage, with a time to record.
  void EnterTheLiftHall() {
    SaveData save = ArmedSave();
    save.timeScore = 1234;
    save.lastLabStage = 720;
    StartRun(save);
  }

  bool WonTheRun() const { return hub().gameOverPanel->node().active() && player().live; }

  /// Reads the hall's dialogue, goes above the lift's pad and on along the wall to the socket in the corner,
  /// and taps through what follows until the lobby is back.
  void WalkToTheSocket() {
    ASSERT_TRUE(RunUntil([&] {
      Press(Key::Return);
      return !hub().paused();
    }));
    Hold(Key::UpArrow);
    Run(0.5f);
    Release(Key::UpArrow);
    Hold(Key::RightArrow);
    ASSERT_TRUE(RunUntil(
        [&] {
          Press(Key::Return);
          Press(Key::Escape);
          return Game::Instance->IsLobby();
        },
        60));
    Release(Key::RightArrow);
  }
};

TEST_F(EndingTest, TheLiftWinsTheRunAndTryingAgainReturnsToTheHall) {
  EnterTheLiftHall();
  Hold(Key::RightArrow);
  ASSERT_TRUE(RunUntil(
      [&] {
        Press(Key::Return);
        return WonTheRun();
      },
      30));
  Release(Key::RightArrow);
  EXPECT_EQ(Find("GameOverPanel/Verdict").Get<Text>()->text, "임무 완수");
  EXPECT_LE(saved().clearRecord, 0) << "only the socket records the clear";

  Click("GameOverPanel/Retry");
  ASSERT_TRUE(RunUntil([] { return !hub().loadingNextStage() && hub().stage && hub().stage->id == 720; }));
  EXPECT_FALSE(hub().gameOverPanel->node().active());
}

TEST_F(EndingTest, TheSocketWakesYorxRecordsTheClearAndTheNextRunOffersTheRanking) {
  EnterTheLiftHall();
  WalkToTheSocket();
  EXPECT_FALSE(hub().gameOverPanel->node().active());

  Restart();
  EXPECT_EQ(saved().clearRecord, 1234);
  StartRun();
  Run(1);
  EXPECT_EQ(stage().id, 1);
  EXPECT_TRUE(hub().attackable);
  EXPECT_TRUE(Find("RankingRegisterPanel").active());
}

TEST_F(EndingTest, PlayingTheEndingAgainKeepsTheFirstTimeAndStartsOverInTheFirstLab) {
  SaveData save = ArmedSave();
  save.timeScore = 2000;
  save.clearRecord = 1234;
  save.lastLabStage = 720;
  StartRun(save);
  WalkToTheSocket();
  EXPECT_EQ(saved().clearRecord, 1234);
  StartRun();
  Run(1);
  EXPECT_EQ(stage().id, 1);
}

}  // namespace
}  // namespace df
