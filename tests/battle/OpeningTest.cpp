#include <gmock/gmock.h>

#include "core/camera/FollowCamera.h"
#include "core/controls/VariableJoystick.h"
#include "data/tables/ResourceEquipment.h"
#include "data/tables/ResourceUnit.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/window/Picture.h"
#include "screens/hud/Gauge.h"
#include "screens/lobby/Scene_Lobby.h"
#include "screens/story/DialogPanel.h"
#include "screens/story/TutorialPanel.h"
#include "support/BattleFixture.h"
#include "units/NPCUnit.h"
#include "units/equipment/EquipmentManager.h"

namespace df {
namespace {

/// Plays the game's own opening stages.
class OpeningTest : public BattleFixture {
 protected:
  static constexpr int kGunBox = 30101, kTerminal = 31004;

  bool WalkRightUntil(const std::function<bool()>& done, float seconds = 10) {
    Hold(Key::RightArrow);
    const bool reached = RunUntil(done, seconds);
    Release(Key::RightArrow);
    return reached;
  }
  void ClosePage(int page) {
    ASSERT_TRUE(RunUntil([] { return hub().tutorialPanel->node().active(); })) << page;
    EXPECT_EQ(hub().tutorialPanel->step(), page);
    Run(0.6f);
    Click("TutorialPanel/Close");
  }
  void ReadDialog(int id) {
    ASSERT_TRUE(RunUntil([] { return hub().dialogPanel->script(); })) << id;
    EXPECT_TRUE(Logged(fmt::format("Show Dialog (id={})", id)));
    for (int tap = 0; tap < 100 && hub().dialogPanel->script(); ++tap) {
      Run(0.25f);
      Click("DialogPanel/TapArea");
    }
    Run(0.3f);
  }
  void Use(int unit) {
    const auto npc = std::ranges::find(hub().npcs, unit, [](const NPCUnit* it) { return it->resUnit->id; });
    ASSERT_NE(npc, hub().npcs.end()) << unit;
    player().SetPosition(Vec2((*npc)->node().position()) + Vec2(-22, 0), true);
    Run(0.1f);
    Press(Key::Space);
    Run(1.1f);
  }
  void OpenBoxes() {
    for (NPCUnit* npc : std::vector(hub().npcs)) {
      if (npc->interactionActive) Use(npc->resUnit->id);
    }
  }
};

// The new game opens on the researcher alone in the dark, and the world comes up around him. Whatever else
// showed on that dark would look like furniture standing where the floor failed to draw.
TEST_F(OpeningTest, TheDarkOfTheOpeningHidesAllButTheResearcher) {
  Launch();
  ASSERT_TRUE(RunUntil([] { return Scene_Lobby::Instance && Scene_Lobby::Instance->ready(); }));
  Click("StartArea");
  for (int frame = 0; frame < 200; frame += 3) {
    Step(3);
    const Picture picture = Capture();
    const auto share = [&](auto test) {
      return static_cast<float>(std::ranges::count_if(picture.pixels, test)) / picture.pixels.size();
    };
    const float black = share([](Pixel pixel) { return pixel.r < 8 && pixel.g < 8 && pixel.b < 8; });
    const float bright = share([](Pixel pixel) { return pixel.Gray().r > 60; });
    if (black > 0.5f) {
      EXPECT_LT(bright, 0.02f) << "frame " << frame;
    }
    // Nor does the interface: it comes up with the room. Here stand the energy icon and the pause button.
    if (black > 0.9f) {
      for (const Vec2& piece : {Vec2(37, 682), Vec2(1236, 678)})
        EXPECT_LT(picture.At(piece).Gray().r, 12) << "frame " << frame << " at " << piece.x;
    }
  }
  EXPECT_FALSE(hub().blackField->node().active());
}

TEST_F(OpeningTest, ANewGameLeadsToTheFirstFightArmed) {
  StartRun();
  ClosePage(0);
  ASSERT_TRUE(WalkRightUntil([] { return hub().paused(); }));
  ReadDialog(0);
  EXPECT_EQ(hub().progress, 0);

  ASSERT_TRUE(WalkRightUntil([] { return hub().progress == 1; }));
  ClosePage(1);
  EXPECT_FALSE(WalkRightUntil([] { return stage().id != 0; }, 4)) << "the gate waits for the gun";
  Use(kGunBox);
  ClosePage(2);
  EXPECT_EQ(hub().progress, 4);
  EXPECT_TRUE(hub().attackable);

  player().SetPosition({300, -16}, true);
  ASSERT_TRUE(WalkRightUntil([] { return stage().id == 1; }));
  ReadDialog(5);
  Use(kTerminal);
  ASSERT_TRUE(hub().currentCutScene());
  ReadDialog(1010);
  ASSERT_TRUE(RunUntil([] { return !hub().currentCutScene(); }));

  player().SetPosition({200, -32}, true);
  ASSERT_TRUE(WalkRightUntil([] { return stage().id == 101; }));
  ClosePage(3);
  ClosePage(4);
  EXPECT_EQ(hub().progress, 5);
  EXPECT_FALSE(hub().paused());
}

// The keyboard closes what is on top, and that press goes no further: not to the box behind a page, not to
// the trigger, not to the pause behind a skipped dialogue.
TEST_F(OpeningTest, AKeyThatClosesAPanelReachesNothingBehindIt) {
  StartRun();
  ClosePage(0);
  ASSERT_TRUE(WalkRightUntil([] { return hub().dialogPanel->script(); }));
  Run(0.5f);
  ASSERT_TRUE(hub().dialogPanel->skipButton->node().active());
  Press(Key::Escape);
  ASSERT_TRUE(RunUntil([] { return !hub().dialogPanel->script(); }, 2)) << "Escape skips the dialogue";
  Run(0.3f);

  ASSERT_TRUE(WalkRightUntil([] { return hub().progress == 1; }));
  ASSERT_TRUE(RunUntil([] { return hub().tutorialPanel->node().active(); }));
  Run(0.6f);
  const auto gunBox =
      std::ranges::find(hub().npcs, kGunBox, [](const NPCUnit* it) { return it->resUnit->id; });
  ASSERT_NE(gunBox, hub().npcs.end());
  player().SetPosition(Vec2((*gunBox)->node().position()) + Vec2(-22, 0), true);
  Run(0.1f);
  Press(Key::Space);
  Run(1.1f);
  EXPECT_FALSE(hub().tutorialPanel->node().active());
  EXPECT_FALSE((*gunBox)->visited) << "the press that closed the page opened the box";

  Use(kGunBox);
  ASSERT_TRUE(RunUntil([] { return hub().tutorialPanel->node().active(); }));
  Run(0.6f);
  const int bullets = player().GetBulletCount();
  Hold(Key::Space);
  Run(0.6f);
  EXPECT_FALSE(hub().tutorialPanel->node().active());
  Release(Key::Space);
  Run(0.3f);
  EXPECT_EQ(player().GetBulletCount(), bullets) << "the press that closed the page fired";
  Press(Key::Space);
  Run(0.3f);
  EXPECT_LT(player().GetBulletCount(), bullets) << "the next press fires";
}

// A page over the battle is all that takes a press: the talk button and the stick under its dim take no
// click, and the arrow keys do not walk Van under it. Its own button closes it, and then the same click opens
// the box.
TEST_F(OpeningTest, APageOverTheBattleTakesEveryPressItself) {
  StartRun();
  ASSERT_TRUE(RunUntil([] { return hub().tutorialPanel->node().active(); }));
  Run(0.6f);
  const Vec2 start(player().pos());
  Hold(Key::RightArrow);
  Run(0.5f);
  Release(Key::RightArrow);
  EXPECT_EQ(Vec2(player().pos()), start) << "Van walked under the page";
  const Vec2 beforeDrag(player().pos());
  Drag(hub().joystick->node(), {60, 0});
  EXPECT_EQ(Vec2(player().pos()), beforeDrag) << "the stick took a drag through the page";
  Click("TutorialPanel/Close");

  ASSERT_TRUE(WalkRightUntil([] { return hub().dialogPanel->script(); }));
  ReadDialog(0);
  ASSERT_TRUE(WalkRightUntil([] { return hub().progress == 1; }));
  ASSERT_TRUE(RunUntil([] { return hub().tutorialPanel->node().active(); }));
  Run(0.6f);
  ASSERT_TRUE(hub().npcButton->activeInHierarchy()) << "the box is in reach, its button under the page";
  Click(*hub().npcButton);
  Run(0.3f);
  EXPECT_FALSE(player().interacting()) << "the box opened through the page";
  EXPECT_TRUE(hub().tutorialPanel->node().active());

  Click("TutorialPanel/Close");
  EXPECT_FALSE(hub().tutorialPanel->node().active());
  Run(0.1f);
  Click(*hub().npcButton);
  Run(0.1f);
  EXPECT_TRUE(player().interacting()) << "the button answers once the page has gone";
}

TEST_F(OpeningTest, QuittingBeforeTheFirstBoxStillLeadsToTheGun) {
  StartRun({.lastLabStage = 0, .progress = -1});
  Use(kGunBox);
  EXPECT_EQ(hub().progress, 4);
  EXPECT_TRUE(hub().attackable);
}

TEST_F(OpeningTest, ABackPartIsOwnedWhenTheLabTutorialIsDue) {
  SaveData save = ArmedSave();
  save.progress = 102;
  StartRun(save);
  GoToStage(104);
  KillEnemies();
  Run(3);
  OpenBoxes();
  const auto& owned = saved().equipmentDatas;
  EXPECT_TRUE(std::ranges::any_of(owned, [](const auto& item) {
    return ResourceEquipment::Get(item.id)->part == ResourceEquipment::Part::Back;
  }));

  GoToStage(110);
  ReadDialog(111);
  EXPECT_EQ(hub().progress, 111);
}

TEST_F(OpeningTest, TheFirstBossHasAWordBeforeAndAfterItsFall) {
  SaveData save = ArmedSave();
  save.progress = 112;
  StartRun(save);
  GoToStage(120);
  hub().invincible = true;
  ReadDialog(120);
  // Then the copier wakes: its body asks for the introduction, and the end of its waking gives the fight
  // back.
  ASSERT_TRUE(RunUntil([] { return hub().paused(); }, 2));
  EXPECT_EQ(hub().followCamera->target.get(), &hub().enemies.front()->node());
  ASSERT_TRUE(RunUntil([] { return !hub().paused(); }, 5));
  EXPECT_EQ(hub().followCamera->target.get(), &player().node());
  EXPECT_TRUE(hub().bossGauge->node().active());
  const Vec2 exit(Find("Trigger:Exit").position());
  player().SetPosition(exit, true);
  Run(0.2f);
  EXPECT_FALSE(hub().paused());

  player().SetPosition(exit - Vec2(150, 0), true);
  KillEnemies();
  Run(5);
  player().SetPosition(exit, true);
  ReadDialog(121);
  EXPECT_EQ(hub().progress, 121);
}

}  // namespace
}  // namespace df
