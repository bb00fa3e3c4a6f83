/*
 * Works the developer menu and its shortcut keys as a user would, and checks the effect on the
 * running battle and on the save. Apart from the test that leaves the development switch alone,
 * each one first turns it on and opens the menu with F12. Values are entered through one popup
 * shared by the menu's buttons, so a test can also look at what that popup offers as its default.
 */
#include <gmock/gmock.h>

#include "core/Constants.h"
#include "core/camera/FollowCamera.h"
#include "engine/input/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "support/BattleFixture.h"
#include "units/equipment/EquipmentManager.h"

namespace df {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class DevToolsTest : public BattleFixture {
 protected:
  void OpenMenu() {
    EnterArena();
    Constants::DEVELOPMENT_MODE = true;
    Press(Key::F12);
    Step(2);
  }

  // The text replaces whatever the popup had filled in. Nothing is reported back, so callers have
  // to check the effect of the value themselves.
  void Answer(const char* button, const char* text) {
    Click(button);
    Find<InputField>("InputPopup/Answer").text = text;
    Click("InputPopup/Ok");
  }
};

TEST_F(DevToolsTest, NothingIsReachableWithoutTheSwitch) {
  EnterArena();
  const ObjectId map = hub().currentMap.id();
  for (const Key key : {Key::F12, Key::F9, Key::F10, Key::F6, Key::S, Key::R}) Press(key);
  Run(1);
  EXPECT_FALSE(Find("DevMenu").active());
  EXPECT_FALSE(hub().removeUI());
  EXPECT_TRUE(player().node().active());
  EXPECT_EQ(hub().followCamera->orthographicSize, Scene_Game::kNormalZoom);
  // A restart would build another map, so an unchanged id shows that R did nothing.
  EXPECT_EQ(hub().currentMap.id(), map);
}

TEST_F(DevToolsTest, KeysTeleportFlyAndRestart) {
  OpenMenu();
  Hold(Key::Tab);
  Press(Key::LeftArrow);
  Release(Key::Tab);
  Step();
  EXPECT_NEAR(player().pos().x, -96, 8);

  Press(Key::F11);
  const Vec3 standing = player().pos();
  Press(Key::RightArrow);
  // Between the two presses of F11 an arrow key must not move the player at all, hence the exact
  // comparison.
  EXPECT_EQ(player().pos(), standing);
  Press(Key::F11);

  SpawnEnemy(kDummy, {100, 0});
  Press(Key::R);
  EXPECT_TRUE(hub().enemies.empty());
}

TEST_F(DevToolsTest, MenuSetsValuesAndIgnoresWhatIsNotANumber) {
  OpenMenu();
  Answer("AddEnergy", "12x");
  Answer("AddEnergy", "500");
  // The sum is exactly 500 above the armed save: "12x" is refused as a whole and not read as 12.
  EXPECT_EQ(hub().energy, ArmedSave().energy + 500);
  Click("Invincible");
  EXPECT_TRUE(hub().invincible);
  EXPECT_EQ(Find<Text>("Invincible/Label").text, "무적 ON");
  Click("StopTimer");
  Answer("SetTimer", "5");
  Click("ToolsPage/Follower");
  Run(1);
  // A second has passed since the timer was set, so a countdown that was still running would be
  // near 4.
  EXPECT_EQ(hub().lifeTimer, 5);
  Click("KillEnemies");
  EXPECT_EQ(hub().GetLiveEnemyCount(), 0);

  Answer("SetScore", "77");
  EXPECT_EQ(hub().timeScore, 77);
  Click("SetProgress");  // It has no default, so the last answer stays in the field.
  EXPECT_EQ(Find<InputField>("InputPopup/Answer").text, "77");
}

TEST_F(DevToolsTest, StageWithoutARowIsLoggedAndARealOneIsRemembered) {
  OpenMenu();
  Answer("MoveToStage", "555");
  // Exactly one error is expected, and it has to name the id. The player stays in the arena.
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("555")));
  EXPECT_EQ(stage().id, kArena);
  Answer("MoveToStage", "103");
  EXPECT_EQ(stage().id, 103);

  Restart();
  OpenMenu();
  Click("MoveToStage");
  // The number has to outlive the restart, and it is the stage that was really reached, not the
  // refused 555.
  EXPECT_EQ(Find<InputField>("InputPopup/Answer").text, "103");
}

TEST_F(DevToolsTest, ClearingUpToAStageGrantsItsBoxesAndPassesOverUnknownOnes) {
  // The spawn point names an NPC that the clearing has to pass over. It sits in the very stage
  // asked for, so the save reaching 9002 proves that it did not stop the run.
  AddMap("Odd", {{"NPCSpawn:777", {0, 0}}});
  AddRows("Stages", R"(<Stage ID="9002"><Map>Odd</Map></Stage>)");
  OpenMenu();
  Answer("ClearUpTo", "9002");
  // Lower bounds are enough here, since the exact totals depend on the boxes in the game's own
  // tables.
  EXPECT_GT(EquipmentManager::Instance().GetAllEquipmentCount(), 3);
  EXPECT_GT(hub().energy, 200);
  EXPECT_EQ(saved().lastClearedStage, 9002);
}

TEST_F(DevToolsTest, FirstRowOfTheItemListGrantsEverything) {
  OpenMenu();
  Click("ToolsPage/Items");
  // The waits give the panel time to open and to close; it is only expected to be inactive after
  // the second one.
  Run(0.4f);
  Click("DevAbilityPanel/Content/ItemRow");
  EXPECT_GE(EquipmentManager::Instance().GetAllEquipmentCount(), 30);
  Click("DevAbilityPanel/Close");
  Run(0.4f);
  EXPECT_FALSE(Find("DevAbilityPanel").active());
}

}  // namespace
}  // namespace df
