#include "battle/Game.h"
#include "battle/Warp.h"
#include "core/widgets/IconGauge.h"
#include "engine/input/Input.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Text.h"
#include "screens/hud/GameOverPanel.h"
#include "screens/lobby/Scene_Lobby.h"
#include "support/BattleFixture.h"
#include "units/player/PlayerUnit.h"

namespace df {
namespace {

class EndingTest : public BattleFixture {
 protected:
  /// On the last stage, with a time to record.
  void EnterTheLiftHall(float clearRecord = 0) {
    SaveData save = ArmedSave();
    save.timeScore = 1234;
    save.clearRecord = clearRecord;
    save.lastLabStage = 720;
    StartRun(save);
  }

  /// Reads the hall's dialogue, takes the given line for a moment and then heads right for the lift, tapping
  /// through whatever is shown, until the lobby is back. Any gate that opened or any result shown on the way
  /// fails the walk.
  void WalkToTheLift(Key aside = Key::RightArrow) {
    ASSERT_TRUE(RunUntil([&] {
      Press(Key::Return);
      return !hub().paused();
    }));
    Hold(aside);
    Run(0.6f);
    Release(aside);
    Hold(Key::RightArrow);
    ASSERT_TRUE(RunUntil(
        [&] {
          EXPECT_FALSE(hub().gameOverPanel->node().active());
          for (const Warp* gate : hub().gameTransform->GetAllInChildren<Warp>())
            EXPECT_FALSE(gate->warpOn->active()) << "no gate of the hall opens";
          Press(Key::Return);
          return Game::Instance->IsLobby();
        },
        60));
    Release(Key::RightArrow);
  }
};

TEST_F(EndingTest, WhicheverWayVanHeadsForTheLiftHeWakesYorxAndTheClearIsRecorded) {
  for (const Key aside : {Key::RightArrow, Key::UpArrow, Key::DownArrow}) {
    SCOPED_TRACE(static_cast<int>(aside));
    EnterTheLiftHall();
    EXPECT_FALSE(hub().attackable) << "his hands are full";
    WalkToTheLift(aside);
    EXPECT_EQ(saved().clearRecord, 1234);
    EXPECT_EQ(saved().lastLabStage, 1);
  }
}

TEST_F(EndingTest, TheLobbyAfterTheEndingAsksForANameOnceItsIntroIsOver) {
  EnterTheLiftHall();
  WalkToTheLift();
  EXPECT_FALSE(Find("RankingRegisterPanel").active()) << "not over the lobby's fade";
  ASSERT_TRUE(RunUntil([] { return Scene_Lobby::Instance->ready(); }));
  ASSERT_TRUE(RunUntil([&] { return Find<FadeGroup>("RankingRegisterPanel").takesTouches; }, 2));
  EXPECT_EQ(Find<Text>("RankingRegisterPanel/Record").text, "20분 34초");
  // Closed, it waits for the list's button, or the next run.
  Click("RankingRegisterPanel/Close");
  Run(0.6f);
  EXPECT_FALSE(Find("RankingRegisterPanel").active());
  Scene_Lobby::Instance->Init();
  ASSERT_TRUE(RunUntil([] { return Scene_Lobby::Instance->ready(); }));
  Run(1.2f);
  EXPECT_FALSE(Find("RankingRegisterPanel").active()) << "only just after the ending";
}

TEST_F(EndingTest, TheNextRunOffersTheRankingOfTheRecordedTime) {
  EnterTheLiftHall();
  WalkToTheLift();
  Restart();
  EXPECT_EQ(saved().clearRecord, 1234);
  StartRun();
  Run(1);
  EXPECT_EQ(stage().id, 1);
  EXPECT_TRUE(hub().attackable);
  EXPECT_TRUE(Find("RankingRegisterPanel").active());
}

TEST_F(EndingTest, PlayingTheEndingAgainKeepsTheFirstTimeAndStartsOverInTheFirstLab) {
  EnterTheLiftHall(1000);
  WalkToTheLift();
  // Quitting at the lobby keeps where the next run starts.
  Restart();
  EXPECT_EQ(saved().clearRecord, 1000);
  EXPECT_EQ(saved().lastLabStage, 1);
  StartRun();
  Run(1);
  EXPECT_EQ(stage().id, 1);
}

TEST_F(EndingTest, ResumedInTheHallVanStillCarriesYorxWithNoButtonToShoot) {
  AddRows("Equipments", "<Equipment ID='9701'><Part>Back</Part><Laser>1</Laser></Equipment>");
  SaveData save = ArmedSave();
  save.lastLabStage = 720;
  save.equipmentDatas.push_back({9701, 1, true});
  StartRun(save);
  Run(2);
  ASSERT_EQ(stage().id, 720);
  for (const char* control : {"attackButton", "laserButton"})
    EXPECT_FALSE(Find(control).activeInHierarchy()) << control;
  EXPECT_FALSE(player().bulletGauge->node().activeInHierarchy());
  EXPECT_FALSE(hub().attackable);
}

}  // namespace
}  // namespace df
