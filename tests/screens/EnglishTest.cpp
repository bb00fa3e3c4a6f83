#include <gmock/gmock.h>

#include <set>

#include "battle/Game.h"
#include "core/text/Localizer.h"
#include "engine/scene/Scene.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Text.h"
#include "online/screens/RankingRegisterPanel.h"
#include "screens/hud/GameOverPanel.h"
#include "screens/hud/PausePanel.h"
#include "screens/lab/LabPanel.h"
#include "screens/lobby/Scene_Lobby.h"
#include "screens/story/DialogPanel.h"
#include "screens/story/FloorInfoPanel.h"
#include "screens/story/TutorialPanel.h"
#include "support/BattleFixture.h"
#include "units/NPCUnit.h"

namespace df {
namespace {

bool IsHangul(char32_t c) {
  return (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F);
}

/// A player who reads English meets no Korean alone: where a text shows Korean, English stands beside it, as
/// under a dialogue line or after a name.
class EnglishTest : public BattleFixture {
 protected:
  /// The texts on screen that show Hangul and no Latin letter, with their paths.
  std::set<std::string> KoreanAlone() {
    std::set<std::string> found;
    for (const Text* label : Scene::Get().root().GetAllInChildren<Text>()) {
      const std::u32string shown = ToCodePoints(label->text);
      const bool korean = std::ranges::any_of(shown, IsHangul);
      const bool english =
          std::ranges::any_of(shown, [](char32_t c) { return c < 128 && std::isalpha(int(c)); });
      if (korean && !english) found.insert(label->node().Path() + ": " + label->text);
    }
    return found;
  }
  /// Reads the screen in every frame for a while, so that what shows only briefly is read too.
  void Look(std::string_view where, float seconds = 0.6f) {
    for (int frame = 0; frame < seconds * 60; ++frame) {
      Step();
      for (const std::string& text : KoreanAlone()) seen.insert(std::string(where) + " | " + text);
    }
  }

  std::set<std::string> seen;
};

TEST_F(EnglishTest, EveryScreenAPlayerReachesReadsInEnglish) {
  Launch();
  ASSERT_TRUE(RunUntil([] { return Scene_Lobby::Instance && Scene_Lobby::Instance->ready(); }));
  Localizer::Instance().ChangeLocale(Localizer::Locale::EN_US);
  Look("lobby");
  for (const char* button : {"SettingsButton", "AchievementsButton", "RankingButton", "UpgradeButton"}) {
    Click(button);
    Look(button);
    Press(Key::Escape);
    Run(0.6f);
  }
  Click("SettingsButton");
  Click("Reset");
  Look("erase question");
  Click("Popup/No");
  Press(Key::Escape);

  // A new game: the opening, its tutorial pages, the first boxes and the talks.
  Press(Key::Space);
  ASSERT_TRUE(RunUntil([] { return Game::Instance->IsGame(); }, 3));
  Look("opening");
  for (int step = 0; step < std::ssize(hub().tutorialPanel->steps); ++step) {
    hub().tutorialPanel->Show(step, nullptr);
    Look(fmt::format("tutorial page {}", step));
  }
  hub().tutorialPanel->Hide();

  SaveData save = ArmedSave();
  save.lastLabStage = 110;
  save.progress = 111;
  Restart();
  StartRun(save);
  Localizer::Instance().ChangeLocale(Localizer::Locale::EN_US);
  Look("lab");
  for (NPCUnit* npc : hub().npcs) {
    if (!npc) continue;
    player().SetPosition(Vec2(npc->pos()) + Vec2(-30, 0), true);
    Step(2);
    Press(Key::Space);
    Look(fmt::format("with {}", npc->resUnit->id), 1.5f);
    for (int press = 0; press < 12 && (hub().dialogPanel->script() || hub().labPanel->node().active());
         ++press) {
      Press(Key::Escape);
      Press(Key::Space);
      Run(0.3f);
    }
  }
  hub().labPanel->Show();
  Look("lab panel");
  Press(Key::Escape);
  Click("PauseButton");
  Look("pause");
  Press(Key::Escape);

  hub().rankingRegisterPanel->Show(600);
  Look("name prompt");
  Press(Key::Escape);

  GoToStage(101);
  hub().floorInfoPanel->Show();
  Look("floor 1");
  GoToStage(120);
  Look("the first boss", 3);
  for (int press = 0; press < 12 && hub().dialogPanel->script(); ++press) Press(Key::Escape);
  Look("the first fight", 2);
  Run(3);
  hub().player->Die();
  Run(4);
  Look("game over");

  EXPECT_THAT(seen, testing::IsEmpty());
}

}  // namespace
}  // namespace df
