/*
 * Plays short dialogue scripts, written as table rows, in the real battle and checks what the
 * panel, the hub and the save show at given moments. Play installs the rows, the map and the
 * stage, goes there and opens the script; Tap and Skip then move through it as a player would. The
 * member ends counts how often the end callback ran, which tells a script that finished from one
 * that was replaced or dropped. The parameterized suites run the same script both read and
 * skipped, or with different kinds of waiting at its start.
 */
#include "screens/story/DialogPanel.h"

#include <gmock/gmock.h>

#include "battle/Game.h"
#include "core/Colors.h"
#include "core/assets/SimpleAssetDB.h"
#include "core/camera/FollowCamera.h"
#include "data/tables/ResourceDialog.h"
#include "engine/audio/Audio.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "support/BattleFixture.h"
#include "units/DroneUnit.h"

namespace df {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

std::string Command(std::string_view action, std::string_view argument = "") {
  return fmt::format("<Script Action='{}'>{}</Script>", action, argument);
}
std::string Line(std::string_view text) {
  return fmt::format("<Text Actor='1'>{}</Text>", text);
}

class DialogPanelTest : public BattleFixture {
 protected:
  // Scripts and stages live in separate tables, so kScript and kStage can share a number.
  static constexpr int kScript = 9500, kOtherScript = 9501, kStage = 9500;

  /// Opens the script on a stage with a spawn marker and an ending.
  void Play(const std::string& lines) {
    // The rows and the map have to be in place before GoToStage and Open look them up. Later tests
    // rely on the marker at (100, 40) for SpawnEnemy and on the cutscene row with the value End
    // for PlayCutscene.
    AddRows("Dialogs", fmt::format("<Dialog ID='{}'>{}</Dialog><Dialog ID='{}'>{}</Dialog>", kScript, lines,
                                   kOtherScript, Line("other")));
    AddMap("Stage", {{"StartPosition"}, {"DialogEnemySpawn", {100, 40}}});
    AddRows("Stages", fmt::format("<Stage ID='{}'><Map>Stage</Map>"
                                  "<Cutscene Condition='Trigger' Value='End'>Announcement</Cutscene></Stage>",
                                  kStage));
    GoToStage(kStage);
    Open(kScript);
  }
  // Each call passes a callback that raises the same counter, so ends adds up over all the scripts
  // a test opens. The Step lets the panel take up its first line before the test goes on.
  void Open(int id) {
    hub().ShowDialog(id, true, 0, hub().Owned([this] { ++ends; }));
    Step();
  }
  void Tap() { Click("DialogPanel/TapArea"); }
  void Skip() { Click("DialogPanel/Skip"); }
  // Compares the whole text, so it becomes true only when the line has been typed to its end, not
  // when it begins. The time allowed has to cover the typing.
  bool Shows(std::string_view text, float within = 0.5f) {
    return RunUntil([&] { return panel().contentText->text == text; }, within);
  }
  static DialogPanel& panel() { return *hub().dialogPanel; }
  // The black image keeps its colour while its node is off, so its alpha counts only while the
  // node is active.
  static float darkness() { return hub().black->node().active() ? hub().black->color.a : 0; }

  int ends = 0;
};

TEST_F(DialogPanelTest, ATapFinishesTheTypingAndTheNextMovesOn) {
  const std::string first(60, 'a');
  Play(Line(first) + Line("") + Line("last"));
  Run(0.3f);
  // About 10 letters in 0.3 s, so the 60 letters are far from done and the first tap completes the
  // line instead of leaving it.
  EXPECT_NEAR(panel().contentText->text.size(), 10, 3);
  EXPECT_THAT(panel().nameText->text, HasSubstr(ResourceDialog::GetActor(1).name));
  EXPECT_TRUE(hub().paused() && hub().blurSource->enabled());
  EXPECT_EQ(Audio::GetCategoryVolume(AudioCategory::BGM), 0.5f);

  Tap();
  EXPECT_EQ(panel().contentText->text, first);
  // Space works like a tap. One press leads from the first line to "last", because the empty line
  // between them is passed over.
  Press(Key::Space);
  ASSERT_TRUE(Shows("last"));
  Run(0.1f);
  Tap();
  Tap();  // On the fading panel.
  Run(0.3f);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(panel().node().active() || hub().paused() || hub().blurSource->enabled());
  EXPECT_EQ(Audio::GetCategoryVolume(AudioCategory::BGM), 1);
}

TEST_F(DialogPanelTest, TimedAndLockedLinesIgnoreTaps) {
  Play("<Text Skippable='false' SkipAfter='2'>timed</Text>" + Command("SetLocked", "1") + Line("locked"));
  Run(1);
  Tap();
  // 1 s has gone by, and this waits another 0.9 s: the line holds until its own 2 s are over,
  // whatever is tapped. The next check leaves time for the change and for the typing of "locked".
  EXPECT_FALSE(Shows("locked", 0.9f));
  ASSERT_TRUE(Shows("locked", 0.7f));
  Run(0.1f);
  Tap();
  EXPECT_EQ(ends, 0);
  Skip();
  EXPECT_EQ(ends, 1);
}

TEST_F(DialogPanelTest, PortraitsFadeInWhenTheLayoutChangesAndTheListenerIsDimmed) {
  Play("<Text Actor='1' Actor2='3'>a</Text><Text Actor='1' Actor2='3' Current='2'>b</Text>" + Line("c"));
  Image &left = *panel().actorImage, &right = *panel().actorImage2;
  // One frame after opening, the portrait is still fading in.
  EXPECT_LT(left.color.a, 0.5f);
  Run(0.6f);
  EXPECT_EQ(right.color, Colors::gray64);
  EXPECT_EQ(right.node().Require<UiRect>().anchoredPosition(), Vec2(350, 110));
  EXPECT_EQ(right.node().scale().x, -1);

  Tap();
  // Both lines show the same two actors, so there is no new fade: the left portrait is at full
  // alpha at once, and only the dimming changes sides.
  EXPECT_EQ(left.color.a, 1);
  Run(0.3f);
  EXPECT_EQ(left.color, Colors::gray64);
  EXPECT_EQ(right.color, Colors::white);

  Tap();
  // From two actors to one the layout changes, so the portrait fades in again, now at x = 0, and
  // the right one is switched off.
  EXPECT_LT(left.color.a, 0.5f);
  EXPECT_EQ(left.node().Require<UiRect>().anchoredPosition(), Vec2(0, 110));
  EXPECT_FALSE(right.node().active());
}

TEST_F(DialogPanelTest, FadesSleepsAndWarningsHoldTheScript) {
  Play(Command("FadeOut", "1") + Command("Sleep", "1") + Command("FadeIn", "1") + Command("Warning", "2") +
       Line("x"));
  // The script's clock: dark at 1 s, asleep until 2 s, light at 3 s, warning until 5 s. The checks
  // fall at 1.5 s in the sleep, at 2.5 s in the middle of the fade and at 3.9 s in the warning.
  // The wait for "x" then fails up to 4.9 s and succeeds soon after 5 s.
  Run(1.5f);
  EXPECT_EQ(darkness(), 1);
  Run(1);
  EXPECT_NEAR(darkness(), 0.3f, 0.2f);
  Run(1.4f);
  EXPECT_NEAR(darkness(), 0.5f, 0.05f);
  EXPECT_EQ(hub().black->color.WithAlpha(1), Colors::warningRed);
  EXPECT_FALSE(Shows("x", 1));
  EXPECT_TRUE(Shows("x"));
  EXPECT_EQ(darkness(), 0);
  // The warning borrows the black image for its red, so it has to hand it back black for the next
  // fade.
  EXPECT_EQ(hub().black->color.WithAlpha(1), Colors::black);
}

/// The parameter says whether the script is skipped or read.
class DialogCommandTest : public DialogPanelTest, public testing::WithParamInterface<bool> {
 protected:
  // By 0.3 s the one-letter line is typed, so the tap moves on instead of just completing it.
  void PassFirstLine() {
    Run(0.3f);
    GetParam() ? Skip() : Tap();
  }
};
INSTANTIATE_TEST_SUITE_P(ReadOrSkipped, DialogCommandTest, testing::Bool());

TEST_P(DialogCommandTest, ASkipLeavesOutOnlyWhatIsCosmetic) {
  Play(Line("a") + Command("PlayFx", "46_Warning") + Command("ShakeCamera", "9") +
       Command("ChangeBlur", "2") + Command("PlayMusic", "Boss") + Command("SpawnEnemy", "90000") +
       Command("HealPlayerHP") + Command("SetProgress", "701") + Command("PickYorx", "1") +
       Command("KillYorx") + Command("Sleep", "0.2"));
  // Lowered after Play and before the commands run, so that the heal has something to restore.
  player().SetHp(10);
  Run(1);
  PassFirstLine();

  const bool read = !GetParam();
  // When read, the closing Sleep of 0.2 s still holds the script open here; when skipped, the end
  // has come at once.
  EXPECT_EQ(ends, read ? 0 : 1);
  // From here to the shake, each cosmetic command must have worked when read and left no trace
  // when skipped. The checks below hold for both, since leaving out an enemy, a heal or a step of
  // progress would change the game.
  EXPECT_EQ(std::ranges::count(Audio::history().sounds, "46_Warning"), read);
  EXPECT_EQ(hub().blurSource->config.strength == hub().normalConfig.strength, read);
  EXPECT_EQ(RunUntil([] { return glm::length(hub().followCamera->shake()) > 1; }, 0.5f), read);

  EXPECT_EQ(Audio::history().music.back(), "Boss");
  ASSERT_EQ(hub().enemies.size(), 1u);
  EXPECT_EQ(Vec2(hub().enemies[0]->node().position()), Vec2(100, 40));
  EXPECT_EQ(player().hp, player().maxHp);
  EXPECT_EQ(saved().progress, 701);
  EXPECT_FALSE(hub().attackable);
  EXPECT_TRUE(RunUntil([] { return !hub().drone->node().active(); }, 3));
  EXPECT_EQ(ends, 1);
}

TEST_P(DialogCommandTest, TheCameraStaysWhereTheHiddenPlayerStood) {
  Play(Line("a") + Command("HidePlayer"));
  PassFirstLine();
  Run(1);
  // Hiding moves the player far away instead of switching the node off, so a camera that kept
  // following would be dragged along.
  EXPECT_GT(player().node().position().x, 9000);
  EXPECT_NEAR(hub().mainCamera->node().position().x, 0, 1);
}

TEST_P(DialogCommandTest, OnlyTheFirstClearIsRecorded) {
  Play(Line("a") + Command("GameClear"));
  for (const float score : {900.f, 500.f}) {
    // Set in each round after the run has begun. The second clear, with 500, must leave the 900 of
    // the first in the save.
    hub().timeScore = score;
    PassFirstLine();
    EXPECT_TRUE(Game::Instance->IsLobby());
    EXPECT_EQ(saved().clearRecord, 900);
    EXPECT_EQ(saved().lastLabStage, 1);

    // Entered, so that the lobby does not ask for it.
    saved().rankingRegistered = true;
    Run(1.5f);
    Game::Instance->SetGame(true);
    EXPECT_EQ(stage().id, 1);
    Open(kScript);
  }
}

TEST_P(DialogCommandTest, ACutsceneTakesOverAndEndsTheGame) {
  Play(Line("a") + Command("PlayCutscene", "End") + Command("SetProgress", "999"));
  hub().timeScore = 900;
  PassFirstLine();
  ASSERT_TRUE(hub().currentCutScene());
  EXPECT_FALSE(panel().node().active() || Game::Instance->IsLobby());

  Press(Key::Escape);
  EXPECT_TRUE(Game::Instance->IsLobby());
  EXPECT_GE(saved().clearRecord, 900);
  // The SetProgress after the cutscene must not run: the cutscene has taken the script's place, so
  // progress stays where it was. The end callback is not called either, as ends shows.
  EXPECT_EQ(hub().progress, kLateProgress);
  EXPECT_EQ(ends, 0);
}

class DialogWaitTest : public DialogPanelTest, public testing::WithParamInterface<std::string> {};
INSTANTIATE_TEST_SUITE_P(Waits, DialogWaitTest,
                         testing::Values(Command("Sleep", "1"), Command("FadeOut", "1"),
                                         Command("Warning", "1"),
                                         Command("FadeOut", "0") + Command("Sleep", "1"),
                                         "<Text Skippable='false'>timed</Text>"));

TEST_P(DialogWaitTest, AnInterruptedWaitNeverResumesAndLeavesTheScreenClear) {
  Play(GetParam() + Line("a") + Command("FadeIn", "1"));
  // Stops in the middle of the wait. The 2 s after the skip are longer than any of the timed
  // waits, so one that came back to life would run on and show itself in ends or in the darkness.
  Run(0.4f);
  Skip();
  Run(2);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(darkness(), 0);
  EXPECT_EQ(hub().black->color.WithAlpha(1), Colors::black);

  Open(kScript);
  Run(0.4f);
  // The second way to interrupt a wait is to open another script over it. The replaced script does
  // not report an end, so ends stays at 1.
  Open(kOtherScript);
  Run(2);
  EXPECT_EQ(panel().contentText->text, "other");
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(darkness(), 0);
}

TEST_F(DialogPanelTest, FaultyLinesAreLoggedAndPassedOver) {
  Play(Line("a") + Command("fadein") + Command("SpawnEnemy", "90000") + Line("b") +
       Command("PlayCutscene", "Nowhere"));
  // Renamed once the stage is loaded, so that SpawnEnemy looks for its marker in vain.
  Find("DialogEnemySpawn").name = "Gone";
  Run(0.3f);
  Tap();
  EXPECT_TRUE(Shows("b"));
  Skip();
  // A cutscene that cannot be found still ends the run in the lobby. The errors are expected in
  // script order, one for each faulty command.
  EXPECT_TRUE(Game::Instance->IsLobby());
  EXPECT_THAT(TakeErrors(),
              ElementsAre(HasSubstr("fadein"), HasSubstr("DialogEnemySpawn"), HasSubstr("Nowhere")));
}

TEST_F(DialogPanelTest, AMissingScriptEndsAtOnce) {
  EnterArena();
  panel().Show(nullptr, hub().Owned([this] { ++ends; }), true);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(panel().node().active());
  EXPECT_TRUE(Logged("Show Dialog (id=null)"));
}

TEST_F(DialogPanelTest, AnEndCallbackCanOpenTheNextDialogue) {
  Play(Line("a"));
  // The first script's end callback opens the second while the first is still closing. That
  // closing must not hide the panel or lift the pause which the second now needs.
  hub().ShowDialog(kScript, true, 0, hub().Owned([] { hub().ShowDialog(kOtherScript, true, 0); }));
  Skip();
  Run(1);
  EXPECT_TRUE(panel().node().active() && hub().paused());
  EXPECT_EQ(panel().contentText->text, "other");
}

TEST_F(DialogPanelTest, ANewRunStartsWithoutTheLastOnesDialogue) {
  Play(Line("a"));
  Game::Instance->SetLobby(true);
  Game::Instance->SetGame(true);
  Run(0.5f);
  EXPECT_FALSE(panel().node().active());
  EXPECT_EQ(ends, 0);
}

TEST_F(DialogPanelTest, EveryLineOfTheGameHasItsPortraitsAndFitsOnTheScreen) {
  EnterArena();
  Open(1001);
  Text& label = *panel().contentText;
  UiRect& box = label.node().Require<UiRect>();
  // The height of a text depends on where it wraps, so the width is fixed before anything is
  // measured. The room is the height of the box's top edge above y = 0, and a longer text would
  // run off the bottom of the screen.
  box.SetExtent(kAxisX, 1000);
  const float room = box.BoundsIn(nullptr).max.y;
  for (const ResourceDialog* dialog : ResourceDialog::GetAll()) {
    for (const auto& line : dialog->contents) {
      label.text = line.text;
      EXPECT_LT(label.preferredHeight(), room) << line.text;
      for (const int actor : {line.actorId, line.actor2Id}) {
        // Ids below 1 stand for no actor and need no portrait.
        EXPECT_TRUE(actor < 1 || SimpleAssetDB::GetSprite(ResourceDialog::GetActor(actor).image))
            << line.text;
      }
    }
  }
}

}  // namespace
}  // namespace df
