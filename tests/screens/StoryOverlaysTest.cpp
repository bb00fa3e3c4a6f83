/*
 * Checks the overlays that tell the story over the fight: tutorial pages, speech balloons,
 * announcements and the card that names a floor. Most tests interrupt or replace an overlay and
 * then look just before and just after it should end, so that a timer or callback left from the
 * earlier one shows up. The last two compare screen rectangles, bringing world positions through
 * the camera first.
 */
#include <gmock/gmock.h>

#include "core/camera/FollowCamera.h"
#include "core/utility/Hierarchy.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "screens/story/CenterText.h"
#include "screens/story/FloorInfoPanel.h"
#include "screens/story/SayBalloon.h"
#include "screens/story/TutorialPanel.h"
#include "support/BattleFixture.h"
#include "units/DroneUnit.h"

namespace df {
namespace {

using StoryOverlaysTest = BattleFixture;

TEST_F(StoryOverlaysTest, ATutorialPagesCallbackRunsOnce) {
  EnterArena();
  TutorialPanel& tutorial = *hub().tutorialPanel;
  hub().SetPaused(true);
  // The callback lifts the pause, so whether it ran can be read from the hub.
  tutorial.Show(2, [] { hub().SetPaused(false); });
  for (int page = 0; page < 5; ++page) EXPECT_EQ(tutorial.steps.at(page)->active(), page == 2);

  Press(Key::Space);
  EXPECT_TRUE(tutorial.node().active()) << "a page cannot be pressed away before it is seen";
  Run(0.5f);
  Press(Key::Space);
  EXPECT_FALSE(tutorial.node().active() || hub().paused());

  // The dialog pauses again. A page callback that was still pending and ran a second time would
  // lift this pause.
  hub().ShowDialog(1001, false, 0);
  EXPECT_TRUE(hub().paused());
}

TEST_F(StoryOverlaysTest, ABalloonStartsOverWithEachNewText) {
  EnterArena();
  SayBalloon& balloon = *player().sayBalloon;
  int calls = 0;
  // An empty text brings up no balloon at all.
  balloon.Show("", nullptr);
  EXPECT_FALSE(balloon.node().active());

  // Interrupted while it grows, while it stands and while it shrinks.
  for (const float seconds : {0.1f, 2.f, 3.35f}) {
    // The replaced callback adds 100 and the finished one adds 1, so the final 3 means one call
    // for each round and none from an interrupted balloon.
    balloon.Show("first", hub().Owned([&] { calls += 100; }));
    Run(seconds);
    balloon.Show("second", hub().Owned([&] { ++calls; }));
    // A balloon ends between 3.2 and 3.6 seconds after it is shown. The time counts from the
    // second text: after an interruption at 2 seconds, the first one's timer would have closed it
    // by 1.6.
    Run(3.2f);
    EXPECT_TRUE(balloon.node().active());
    EXPECT_EQ(balloon.content->text, "second");
    Run(0.4f);
    EXPECT_FALSE(balloon.node().active());
  }
  EXPECT_EQ(calls, 3);
}

TEST_F(StoryOverlaysTest, ASecondAnnouncementGetsItsFullTime) {
  EnterArena();
  CenterText& center = *hub().centerText;
  center.Set("Main", "sub").Show();
  EXPECT_EQ(center.content->text, "Main\n<color=#FFF><size=20>sub</size></color>");
  Run(2);
  // Setting the text alone also drops the earlier subtitle.
  center.SetText("Next").Show();
  // This is 4 seconds after the first announcement, past its end, and 2 after the second, which
  // goes by 2.6.
  Run(2);
  EXPECT_EQ(center.content->text, "Next");
  EXPECT_EQ(center.canvasGroup->alpha, 1);
  Run(0.6f);
  EXPECT_FALSE(center.node().active());
}

TEST_F(StoryOverlaysTest, TheFloorCardNamesFloorAndSection) {
  AddRows("Stages", "<Stage ID='9301'><Map>Arena</Map><Name>Cellar-1-a</Name></Stage>");
  // The floor is the stage id without its last two digits, 9301 giving 93, and the section is the
  // name up to its first hyphen.
  GoToStage(9301);
  FloorInfoPanel& card = *hub().floorInfoPanel;
  EXPECT_TRUE(card.node().active());
  EXPECT_EQ(card.infoText->text, "지하 93층\n<color=#FFD926><size=28>< Cellar ></size></color>");
  Run(3.1f);
  EXPECT_FALSE(card.node().active());
}

/// Where the sprites under `unit` are drawn on the screen, its shadow left out.
Bounds OnScreen(const Node& unit) {
  return Camera::Main()->WorldToScreen().Apply(Utility::DrawnArea(unit));
}

// Beside the edge of the view, what a speaker says stays whole on the screen, its tail over his head.
TEST_F(StoryOverlaysTest, ABalloonBesideTheEdgeOfTheViewStaysOnTheScreen) {
  EnterArena();
  const auto span = [](const Node& node) {
    const Bounds area = Canvas::ScreenBounds(node);
    return std::pair{area.min.x, area.max.x};
  };
  for (const float side : {-1.f, 1.f}) {
    SCOPED_TRACE(side);
    player().SetPosition({side * 300, 0}, true);
    // The camera stands at 10 to the speaker's side, so he is 290 from the middle of the view,
    // beside its edge.
    hub().followCamera->SetPosition({side * 300 - side * 290, 0}, true);
    Step(2);
    player().Say("A longer line than a balloon has room for beside the edge");
    Run(1);
    const Node& box = player().sayBalloon->box->node();
    const auto [left, right] = span(box);
    EXPECT_GE(left, 0);
    EXPECT_LE(right, Screen::size().x);
    const auto [tailLeft, tailRight] = span(*player().sayBalloon->node().Find("Pop/Tail"));
    const float head = Camera::Main()->WorldToScreen().Apply(Vec2(player().pos())).x;
    // The box may shift to stay on the screen, but the tail must keep to the speaker, within 2
    // pixels.
    EXPECT_NEAR((tailLeft + tailRight) / 2, head, 2) << "the tail stays over the speaker";
    // The balloon has to be gone before the other side is tried.
    Run(3);
  }
}

// As each floor's first room comes in, its card stands clear of Van and Yorx, and of the bars along the top.
TEST_F(StoryOverlaysTest, TheFloorCardLeavesVanAndYorxInView) {
  for (const int first : {111, 211, 311, 411, 511, 611}) {
    SCOPED_TRACE(first);
    GoToStage(first);
    KillEnemies();
    const FloorInfoPanel& card = *hub().floorInfoPanel;
    ASSERT_TRUE(card.node().active());
    // The card's place is measured once, while the characters are followed through 90 steps, since
    // they move as the room comes in.
    const Bounds band = Canvas::ScreenBounds(card.node());
    for (int frame = 0; frame < 90; ++frame) {
      Step();
      EXPECT_FALSE(band.Overlaps(OnScreen(player().node()))) << "over Van at frame " << frame;
      EXPECT_FALSE(band.Overlaps(OnScreen(hub().drone->node()))) << "over Yorx at frame " << frame;
    }
    for (const char* bar : {"Hud/energyText", "Hud/timer", "Hud/TitleShade", "Hud/PauseButton"}) {
      EXPECT_FALSE(band.Overlaps(Canvas::ScreenBounds(Find(bar)))) << "over " << bar;
    }
  }
}

}  // namespace
}  // namespace df
