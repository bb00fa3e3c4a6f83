/*
 * Drives the title lobby as a player would, with clicks, keys and stretches of run time, then
 * reads back panel visibility, label text, the game's state and the saved data. The fixture's
 * helpers build on one another: the lobby has to report itself ready before a tap on it counts, so
 * both entering it and starting a run go through the same wait. Run times are chosen to fall on
 * either side of an animation's end, so changing a fade's length in the screens means changing the
 * numbers here. Tests that restart the game check what reached the disk, not what was still in
 * memory.
 */
#include <gmock/gmock.h>
#include <sys/stat.h>

#include <fstream>

#include "battle/Game.h"
#include "data/save/GameManager.h"
#include "engine/audio/Audio.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Scene.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "screens/lab/LabPanel.h"
#include "screens/lobby/AchievementPanel.h"
#include "screens/lobby/AchievementToast.h"
#include "screens/lobby/Scene_Lobby.h"
#include "support/BattleFixture.h"
#include "support/SmallDisk.h"

namespace df {
namespace {

using testing::ElementsAre;

class LobbyTest : public BattleFixture {
 protected:
  LobbyTest() {
    AddFile("Data/Achievements.xml", R"(<Achievements>
      <Achievement ID="3"><Name>Third</Name></Achievement>
      <Achievement ID="1"><Name>Secret</Name><Hidden>true</Hidden></Achievement>
      <Achievement ID="2"><Name>Second</Name></Achievement></Achievements>)");
  }

  // Instance is tested before ready() because there may be no lobby yet. A failed ASSERT leaves
  // just this helper, and the calling test carries on.
  void WaitForLobby() {
    ASSERT_TRUE(RunUntil([] { return Scene_Lobby::Instance && Scene_Lobby::Instance->ready(); }));
  }

  void EnterLobby() {
    Launch();
    WaitForLobby();
  }

  // The wait comes first because a tap during the lobby's intro is dropped, and the run would then
  // never start.
  void TapToStart() {
    WaitForLobby();
    Click("StartArea");
    ASSERT_TRUE(RunUntil([] { return Game::Instance->IsGame(); }));
  }

  /// With the settings open: erases the data, and checks that a new game follows.
  void ResetAndPlayAgain() {
    // The handle turns false once its object is destroyed, which shows that the reset rebuilt the
    // scene. It has to be taken before the reset, while the old hub still exists.
    const Handle oldHub = &hub();
    // The short path finds the button in the lobby's settings as well as in those of the pause
    // screen, so both reset tests can share this helper.
    Click("Reset");
    Click("Popup/Ok");
    EXPECT_EQ(Find<Text>("Popup/Message").text, "데이터가 초기화 되었습니다.");
    // The first Ok agreed to the erasing; this one dismisses the message that reports it, and the
    // scene is replaced after that.
    Click("Popup/Ok");
    Step();
    EXPECT_FALSE(oldHub);
    TapToStart();
    Run(3);
    EXPECT_EQ(stage().id, 0);
    EXPECT_TRUE(saved().equipmentDatas.empty());
  }
};

TEST_F(LobbyTest, LogoLeadsToALobbyThatTakesTapsOnlyAfterItsIntro) {
  LoadScene("Scene_Logo");
  // The logo gives way between 1.6 and 1.8 seconds after loading.
  Run(1.6f);
  EXPECT_EQ(Scene::Get().name(), "Scene_Logo");
  Run(0.2f);
  ASSERT_EQ(Scene::Get().name(), "Scene_Game");
  // This tap comes before the lobby is ready. Had it been kept, the second that runs after the
  // wait would have carried the game out of the lobby.
  Click("StartArea");
  WaitForLobby();
  Run(1);
  EXPECT_TRUE(Game::Instance->IsLobby());
  EXPECT_EQ(Audio::currentMusic(), "Lobby");

  // The fade takes between 0.6 and 0.8 seconds. The check at 0.6 after the second tap is 1.0 after
  // the first, so a fade that had not been restarted would already be over; 0.2 later the
  // restarted one is.
  Click("StartArea");
  Run(0.4f);
  Click("StartArea");
  Run(0.6f);
  EXPECT_TRUE(Game::Instance->IsLobby()) << "the second tap starts the fade again";
  Run(0.2f);
  EXPECT_TRUE(Game::Instance->IsGame());
}

TEST_F(LobbyTest, SwitchesAreSavedAtOnceAndTheLanguageChangesAsItIsChosen) {
  EnterLobby();
  Click("SettingsButton");
  Click("LobbySettings/Music");
  EXPECT_EQ(Find<Text>("LobbySettings/Music/Label").text, "배경 음악 OFF");
  EXPECT_EQ(Audio::GetCategoryVolume(AudioCategory::BGM), 0);
  Click("LobbySettings/Promotion");
  EXPECT_THAT(Platform::history().links, ElementsAre("qv://event_yorx_open"));

  Click("LobbySettings/Language");
  // The list needs a step to build its options before the last of them, English, can be picked.
  Step();
  Click(*Find("LobbySettings/Options").Children().back());
  // The window in which English was chosen reads in English while it is still open, and so does the lobby.
  EXPECT_EQ(Find<Text>("LobbySettings/Music/Label").text, "Music OFF");
  EXPECT_EQ(Find<Text>("LobbySettings/Reset/Label").text, "Erase saved data");
  EXPECT_EQ(Find<Text>("Prompt/Label").text, "Tap to start");
  Click("Reset");
  EXPECT_EQ(Find<Text>("Popup/Message").text, "Erase all saved data? This cannot be undone.");
  EXPECT_EQ(Find<Text>("Popup/No/Label").text, "No");
  Click("Popup/No");
  Click("LobbySettings/Close");
  EXPECT_EQ(Find<Text>("Prompt/Label").text, "Tap to start");

  // Nothing here asks for a save, so the switch can still be off after a restart only if the click
  // itself stored it.
  Restart();
  EXPECT_FALSE(GameManager::Get().settings.bgmOn);
}

// Escape closes whichever panel is on top, and only that one; Space and Enter start from the title, but not
// through a panel that covers it.
TEST_F(LobbyTest, EscapeClosesThePanelOnTopAndSpaceOrEnterStarts) {
  EnterLobby();
  // Each button is paired with the panel that it opens, and all three go through the same steps.
  const struct {
    const char* button;
    const char* panel;
  } panels[] = {{"SettingsButton", "LobbySettings"},
                {"AchievementsButton", "LobbyAchievements"},
                {"RankingButton", "RankingPanel"}};
  for (const auto& [button, panel] : panels) {
    SCOPED_TRACE(panel);
    Click(button);
    Run(0.6f);
    ASSERT_TRUE(Find(panel).activeInHierarchy());
    Press(Key::Space);
    // A tap's fade is over within 0.8 seconds, so a start that slipped through the panel would
    // show by now.
    Run(0.8f);
    EXPECT_TRUE(Game::Instance->IsLobby()) << "Space started the run under the panel";
    Press(Key::Escape);
    Run(0.6f);
    EXPECT_FALSE(Find(panel).activeInHierarchy());
  }
  // The question over the settings goes first, then the settings; so does an open list of languages.
  Click("SettingsButton");
  Click("LobbySettings/Language");
  Step();
  Press(Key::Escape);
  EXPECT_FALSE(Find("LobbySettings/Language/List").activeInHierarchy());
  EXPECT_TRUE(Find("LobbySettings").activeInHierarchy());
  // The question opens over the settings, so it takes one Escape to close it and a second for the
  // settings.
  Click("Reset");
  Press(Key::Escape);
  EXPECT_FALSE(Find("Popup").activeInHierarchy());
  EXPECT_TRUE(Find("LobbySettings").activeInHierarchy());
  Press(Key::Escape);
  EXPECT_FALSE(Find("LobbySettings").activeInHierarchy());

  for (const Key key : {Key::Space, Key::Return}) {
    // Starting a run leaves the title, so each key needs a fresh launch.
    Restart();
    EnterLobby();
    Press(key);
    EXPECT_TRUE(RunUntil([] { return Game::Instance->IsGame(); }, 2));
  }
}

TEST_F(LobbyTest, EscapeResumesFromThePauseAndClosesTheLab) {
  EnterArena();
  SpawnEnemy(kDummy, {200, 0});
  Click("PauseButton");
  Run(0.5f);
  ASSERT_TRUE(hub().paused());
  Click("PausePanel/Settings");
  Press(Key::Escape);
  // The hub must stay paused here: one Escape may not both close the settings and resume the
  // fight.
  EXPECT_TRUE(hub().paused()) << "the settings close first";
  Run(0.5f);
  Press(Key::Escape);
  EXPECT_TRUE(RunUntil([] { return !hub().paused(); }, 1));
  hub().labPanel->Show();
  Run(0.5f);
  Press(Key::Escape);
  Run(0.5f);
  EXPECT_FALSE(hub().labPanel->node().activeInHierarchy());
}

// Each in both languages, over the title without hiding its touch-to-start prompt.
TEST_F(LobbyTest, APlayerIsToldOfADamagedSaveAndOfOneThatCannotBeUsed) {
  const auto file = dataFolder() / "prefs.db";
  // The preparation returns void, as an ASSERT inside a lambda requires.
  struct Case {
    const char* name;
    std::function<void()> prepare;
    std::string korean;
    std::string english;
  };
  // The stream is a temporary, closed at the end of its statement, so the rubbish is on disk
  // before launch. A FIFO has the right name but is no regular file, and opening one to read would
  // normally block until a writer came.
  const Case cases[] = {
      {"damaged", [&] { std::ofstream(file) << "rubbish"; }, "저장 파일이 손상되어",
       "the damaged file is kept as " + file.string() + ".damaged-1."},
      {"FIFO", [&] { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); }, "저장 파일 자리(" + file.string() + ")에",
       "so progress is neither read nor saved."},
  };
  for (const auto& [name, prepare, korean, english] : cases) {
    SCOPED_TRACE(name);
    // The folder is emptied between the restart and the launch. A file left from the case before
    // would make mkfifo fail, and an older damaged copy could change the number in the expected
    // name.
    Restart();
    for (const auto& entry : std::filesystem::directory_iterator(dataFolder()))
      std::filesystem::remove(entry);
    prepare();
    EnterLobby();
    EXPECT_THAT(TakeErrors(), Each(testing::HasSubstr("prefs.db")));
    Run(1);
    EXPECT_EQ(Find<FadeGroup>("SaveNotice").alpha, 1);
    const std::string& text = Find<Text>("SaveNotice/Message").text;
    EXPECT_THAT(text, testing::StartsWith(korean));
    EXPECT_THAT(text, testing::HasSubstr("<size=17>"));
    EXPECT_THAT(text, testing::HasSubstr(english));
    EXPECT_FALSE(
        Find<UiRect>("SaveNotice").BoundsIn(nullptr).Overlaps(Find<UiRect>("Prompt").BoundsIn(nullptr)));
  }
}

TEST_F(LobbyTest, APlayerIsToldOnceThatProgressCannotBeSavedAndAgainWhenItCan) {
  const SmallDisk disk(dataFolder());
  if (!disk.mounted()) GTEST_SKIP() << "making a small disk takes the right to mount";
  EnterLobby();
  // Both references point into the running scene, so they are used only before the restart at the
  // end.
  const FadeGroup& notice = Find<FadeGroup>("SaveNotice");
  const Text& message = Find<Text>("SaveNotice/Message");
  Click("SettingsButton");
  // Flipping the switch saves at once, which makes it a way to trigger a real save; the second
  // after it gives a notice time to appear.
  const auto switchMusic = [&] {
    Click("LobbySettings/Music");
    Run(1);
  };
  switchMusic();
  EXPECT_EQ(notice.alpha, 0);

  // Larger than any room that a failed save gives back.
  saved().equipmentDatas.resize(3000, {.id = 1001});
  // The first failure raises the notice. The second round runs 7 seconds, long enough for it to
  // fade, so the third would show a notice raised again. The disk is filled anew each round, so
  // that no save finds room.
  for (int save = 0; save < 3; ++save) {
    disk.Fill();
    GameManager::Get().SaveData(true);
    Run(save == 1 ? 7 : 1);
    EXPECT_TRUE(Prefs::Get().savesFailing());
    EXPECT_EQ(notice.alpha, save == 0 ? 1 : 0) << save;
  }
  EXPECT_EQ(message.text,
            "디스크가 가득 차서 진행 상황을 저장할 수 없습니다. 공간을 비우면 다시 "
            "저장됩니다.\n<size=17>Progress cannot "
            "be saved: the disk is full. Saving goes on once there is room again.</size>");
  // Three saves failed, but a single error is reported.
  EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("prefs.db could not be saved")));

  disk.Free();
  switchMusic();
  EXPECT_EQ(notice.alpha, 1);
  EXPECT_THAT(message.text,
              testing::StartsWith("진행 상황이 다시 저장됩니다.\n<size=17>Progress is being saved again."));
  // The 3000 entries were added while saving failed, so finding them after a restart shows that
  // the first save with room wrote everything held in memory.
  Restart();
  EXPECT_EQ(GameManager::Get().data.saveData.equipmentDatas.size(), 3000);
}

TEST_F(LobbyTest, DataResetFromTheLobbyAsksFirst) {
  saved() = ArmedSave();
  EnterLobby();
  Click("SettingsButton");
  Click("Reset");
  Click("Popup/No");
  EXPECT_EQ(saved(), ArmedSave());
  ResetAndPlayAgain();
}

TEST_F(LobbyTest, DataResetFromThePauseScreenStartsANewGame) {
  EnterArena();
  SpawnEnemy(kDummy, {200, 0});
  Click("PauseButton");
  Run(0.5f);
  Click("PausePanel/Settings");
  ResetAndPlayAgain();
}

TEST_F(LobbyTest, AchievementListPutsEarnedOnesFirstAndReopensInPlace) {
  // Id 99 has no row, so it adds neither a line nor to the count, which reads 1 of 3.
  GameManager::Get().data.achievements = {3, 99};
  EnterLobby();
  // The second opening would show rows added twice, or a panel that its closing slide had left out
  // of place.
  for (int opening = 0; opening < 2; ++opening) {
    Click("AchievementsButton");
    Step();
    std::vector<std::string> names;
    for (const auto* row : Find("LobbyAchievements").GetAllInChildren<AchievementListItem>())
      names.push_back(row->nameText->text);
    EXPECT_THAT(names, ElementsAre("Third", "???", "Second"));
    EXPECT_EQ(Find<Text>("LobbyAchievements/Count").text, "1 / 3");
    EXPECT_EQ(Find<UiRect>("LobbyAchievements").anchoredPosition().x, 0);
    Click("LobbyAchievements/Close");
    Run(0.4f);
    EXPECT_FALSE(Find("LobbyAchievements").active());
  }
}

TEST_F(LobbyTest, ToastsAreShownOneAfterAnother) {
  EnterLobby();
  auto& toast = *AchievementToast::Instance;
  // Id 99 must not take a turn. Each toast gets 3.1 seconds, so Second is read at 1.5 and Secret
  // at 4.6.
  for (const int id : {2, 99, 1}) toast.Show(id);
  for (const char* name : {"Second", "Secret"}) {
    Run(1.5f);
    EXPECT_EQ(toast.nameText->text, name);
    EXPECT_EQ(toast.canvasGroup->alpha, 1);
    Run(1.6f);
  }
  EXPECT_EQ(toast.canvasGroup->alpha, 0);
}

TEST_F(LobbyTest, TapBesideTheUpgradeScreenClosesItWithoutStartingARun) {
  EnterLobby();
  Click("UpgradeButton");
  Click("Tabs/Combat");
  // The point lies beside the panel, over the lobby. The second that follows outlasts the start
  // fade, so a tap passed on to the start area would be noticed.
  Click(Vec2(200, 300));
  Run(1);
  EXPECT_FALSE(Find("YorxUpgradePanel").active());
  EXPECT_EQ(Scene_Lobby::Instance->mainGroup->alpha, 1);
  EXPECT_TRUE(Game::Instance->IsLobby());
}

}  // namespace
}  // namespace df
