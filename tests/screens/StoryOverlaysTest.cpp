#include <gmock/gmock.h>

#include "engine/ui/FadeGroup.h"
#include "engine/ui/Text.h"
#include "screens/story/CenterText.h"
#include "screens/story/FloorInfoPanel.h"
#include "screens/story/SayBalloon.h"
#include "screens/story/TutorialPanel.h"
#include "support/BattleFixture.h"

namespace df {
namespace {

using StoryOverlaysTest = BattleFixture;

TEST_F(StoryOverlaysTest, ATutorialPagesCallbackRunsOnce) {
  EnterArena();
  TutorialPanel& tutorial = *hub().tutorialPanel;
  hub().SetPaused(true);
  tutorial.Show(2, [] { hub().SetPaused(false); });
  for (int page = 0; page < 5; ++page) EXPECT_EQ(tutorial.steps.at(page)->active(), page == 2);

  Press(Key::Space);
  EXPECT_TRUE(tutorial.node().active()) << "a page cannot be pressed away before it is seen";
  Run(0.5f);
  Press(Key::Space);
  EXPECT_FALSE(tutorial.node().active() || hub().paused());

  hub().ShowDialog(1001, false, 0);
  EXPECT_TRUE(hub().paused());
}

TEST_F(StoryOverlaysTest, ABalloonStartsOverWithEachNewText) {
  EnterArena();
  SayBalloon& balloon = *player().sayBalloon;
  int calls = 0;
  balloon.Show("", nullptr);
  EXPECT_FALSE(balloon.node().active());

  // Interrupted while it grows, while it stands and while it shrinks.
  for (const float seconds : {0.1f, 2.f, 3.35f}) {
    balloon.Show("first", hub().Owned([&] { calls += 100; }));
    Run(seconds);
    balloon.Show("second", hub().Owned([&] { ++calls; }));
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
  center.SetText("Next").Show();
  Run(2);
  EXPECT_EQ(center.content->text, "Next");
  EXPECT_EQ(center.canvasGroup->alpha, 1);
  Run(0.6f);
  EXPECT_FALSE(center.node().active());
}

TEST_F(StoryOverlaysTest, TheFloorCardNamesFloorAndSection) {
  AddRows("Stages", "<Stage ID='9301'><Map>Arena</Map><Name>Cellar-1-a</Name></Stage>");
  GoToStage(9301);
  FloorInfoPanel& card = *hub().floorInfoPanel;
  EXPECT_TRUE(card.node().active());
  EXPECT_EQ(card.infoText->text, "지하 93층\n<color=#FFD926><size=28>< Cellar ></size></color>");
  Run(3.1f);
  EXPECT_FALSE(card.node().active());
}

}  // namespace
}  // namespace df
