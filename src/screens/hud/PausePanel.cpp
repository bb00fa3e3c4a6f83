/*
 * Pauses the game behind a blurred screen and offers the ways to go on. Show pauses the scene,
 * fades the panel in and writes the time record, which Update rewrites when the language changes.
 * Resume, main and give-up all leave through Close, which fades the panel out; the settings open
 * while it stays up.
 */
#include "screens/hud/PausePanel.h"

#include "battle/Game.h"
#include "battle/Scene_Game.h"
#include "core/text/Localizer.h"
#include "engine/scene/Fields.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Text.h"
#include "screens/lobby/AchievementPanel.h"
#include "screens/lobby/SettingsPanel.h"

namespace df {
namespace {

constexpr float kFadeInTime = 0.2f;
constexpr float kFadeOutTime = 0.1f;

}  // namespace

void PausePanel::Describe(Fields& fields) {
  fields("canvasGroup", canvasGroup);
  fields("recordText", recordText);
  fields("achievementPanel", achievementPanel);
  fields.Operation("OnClickPesume", &PausePanel::OnClickPesume);
  fields.Operation("OnClickMain", &PausePanel::OnClickMain);
  fields.Operation("OnClickGiveup", &PausePanel::OnClickGiveup);
  fields.Operation("OnClickSetting", &PausePanel::OnClickSetting);
}

void PausePanel::Show() {
  Scene_Game& hub = *Scene_Game::Instance;
  hub.SetBlurEnabled(true);
  node().SetActive(true);
  canvasGroup->alpha = 0;
  // Close switches touches off, so each Show has to switch them on again.
  canvasGroup->takesTouches = true;
  // A fade out that is still running would hide the panel at its end and run the action of the
  // earlier choice.
  _fade.Kill();
  _fade = Tweens::Fade(*canvasGroup, 1, kFadeInTime);
  hub.SetPaused(true);
  achievementPanel->Show();

  ShowRecord();
}

// The language may change in the settings opened from here.
void PausePanel::Update() {
  if (_recordLocale != Localizer::Instance().currentLocale) ShowRecord();
}

void PausePanel::ShowRecord() {
  // Remembers the language of the text, so that Update rebuilds it once for each change and not
  // every frame.
  _recordLocale = Localizer::Instance().currentLocale;
  // Part seconds are dropped: 125.9 is shown as 2 minutes and 5 seconds.
  const int seconds = FloorToInt(Scene_Game::Instance->timeScore);
  recordText->text =
      fmt::format(fmt::runtime(LocalizerUtility::L("시간 점수: {0}분 {1}초")), seconds / 60, seconds % 60);
}

void PausePanel::OnClickPesume() {
  // The game stays paused and blurred until the fade out is over.
  Close([] {
    Scene_Game::Instance->SetPaused(false);
    Scene_Game::Instance->SetBlurEnabled(false);
  });
}

void PausePanel::OnClickMain() {
  Close();
  // Runs at once, while the panel is still fading, unlike the steps that resume hands to Close.
  Game::Instance->SetLobby(false);
}

void PausePanel::OnClickGiveup() {
  Close();
  Scene_Game::Instance->GameOver(false);
}

void PausePanel::OnClickSetting() {
  Scene_Game::Instance->settingsPanel->Show();
}

/// The first choice stands: a second button cannot be pressed during the fade.
void PausePanel::Close(Action then) {
  canvasGroup->takesTouches = false;
  // Pressing a button during the fade in would otherwise leave two fades working on the same
  // alpha.
  _fade.Kill();
  _fade = Tweens::Fade(*canvasGroup, 0, kFadeOutTime).OnComplete(Owned([this, then = std::move(then)] {
    // The panel is inactive before the action runs, so an action that shows it again would not be
    // undone.
    node().SetActive(false);
    then();
  }));
}

}  // namespace df
