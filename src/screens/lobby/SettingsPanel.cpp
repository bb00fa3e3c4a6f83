/*
 * Lets the player change sound, controller, vibration and language settings, and erase the saved
 * data. The on/off buttons share Flip, which changes the stored setting, saves it and redraws the
 * labels; the sound buttons also apply the result to the audio volume. Messages go through the
 * lobby's popup, so the lobby must be awake and have its popup set before they are used.
 */
#include "screens/lobby/SettingsPanel.h"

#include "battle/Scene_Game.h"
#include "core/DeepLinks.h"
#include "core/text/LocalizedText.h"
#include "core/text/Localizer.h"
#include "data/save/GameManager.h"
#include "engine/audio/Audio.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "online/FirebaseManager.h"
#include "screens/lobby/Popup.h"
#include "screens/lobby/Scene_Lobby.h"

namespace df {
namespace {

constexpr float kEffectsVolume = 0.7f;
/// In the order of the language list.
constexpr std::array kLocales{Localizer::Locale::KR, Localizer::Locale::EN_US};

Popup& MessageBox(Popup::Type type) {
  return Scene_Lobby::Instance->popup->SetType(type);
}

void ResetData() {
  GameManager::Reset();
  // The data is already reset when this message appears, but the scene is loaded again only once
  // the player closes it. The answer itself is ignored.
  MessageBox(Popup::Type::Ok).Show(LocalizerUtility::L("데이터가 초기화 되었습니다."), [](bool) {
    Scene::Get().Load("Scene_Game");
  });
}

}  // namespace

void SettingsPanel::Describe(Fields& fields) {
  fields("bgmText", bgmText);
  fields("fxText", fxText);
  fields("controllerText", controllerText);
  fields("vibrateText", vibrateText);
  fields("invisibleControllerText", invisibleControllerText);
  fields("languageList", languageList);
  fields.Operation("Hide", &SettingsPanel::Hide);
  fields.Operation("OnToggleBGM", &SettingsPanel::OnToggleBGM);
  fields.Operation("OnToggleFX", &SettingsPanel::OnToggleFX);
  fields.Operation("OnToggleController", &SettingsPanel::OnToggleController);
  fields.Operation("OnToggleVibrate", &SettingsPanel::OnToggleVibrate);
  fields.Operation("OnToggleInvisibleController", &SettingsPanel::OnToggleInvisibleController);
  fields.Operation("OnLocaleChanged", &SettingsPanel::OnLocaleChanged);
  fields.Operation("OnClickReset", &SettingsPanel::OnClickReset);
  fields.Operation("OnClickJoinQvEvent", &SettingsPanel::OnClickJoinQvEvent);
}

void SettingsPanel::Show() {
  node().SetActive(true);
  ReloadLabels();
  _locale = Localizer::Instance().currentLocale;
  // The position in kLocales doubles as the list's index: EN_US gives 1, the second entry. Both
  // lists must therefore keep the same order.
  languageList->value = static_cast<int>(std::ranges::find(kLocales, _locale) - kLocales.begin());
}

void SettingsPanel::Hide() {
  node().SetActive(false);
  // The controller toggles only store their flags; the game's controllers are reset here, on
  // closing.
  Scene_Game::Instance->ResetControllers();
}

void SettingsPanel::ReloadLabels() {
  const auto show = [](Text& label, const std::string& key, bool on) {
    label.text = LocalizerUtility::L(key) + (on ? " ON" : " OFF");
  };
  const Settings& settings = GameManager::Get().settings;
  show(*bgmText, "BGM", settings.bgmOn);
  show(*fxText, "FX", settings.fxOn);
  show(*controllerText, "FixController", settings.fixController);
  show(*vibrateText, "Vibrate", settings.vibrate);
  show(*invisibleControllerText, "InvisibleController", settings.invisibleController);
}

// Takes a pointer to the member, so one function serves every on/off setting. It returns the new
// value: with music on, Flip(&Settings::bgmOn) gives false and the caller sets the volume to 0.
bool SettingsPanel::Flip(bool Settings::*setting) {
  bool& on = GameManager::Get().settings.*setting;
  on = !on;
  GameManager::Get().SaveSetting();
  ReloadLabels();
  return on;
}

void SettingsPanel::OnToggleBGM() {
  Audio::SetCategoryVolume(AudioCategory::BGM, Flip(&Settings::bgmOn) ? 1 : 0);
}

void SettingsPanel::OnToggleFX() {
  // Effects come back at 0.7, not at full volume as the music does.
  Audio::SetCategoryVolume(AudioCategory::FX, Flip(&Settings::fxOn) ? kEffectsVolume : 0);
}

void SettingsPanel::OnToggleController() {
  Flip(&Settings::fixController);
}

void SettingsPanel::OnToggleVibrate() {
  Flip(&Settings::vibrate);
}

void SettingsPanel::OnToggleInvisibleController() {
  Flip(&Settings::invisibleController);
}

/// The chosen language takes effect at once, so that the window in which it was chosen reads in it.
void SettingsPanel::OnLocaleChanged(int idx) {
  // Accepts 0 or 1; any other index makes at() throw std::out_of_range.
  _locale = kLocales.at(idx);
  if (_locale == Localizer::Instance().currentLocale) return;
  Localizer::Instance().ChangeLocale(_locale);
  // The locale has to change before this, since the labels are refreshed from it. Only labels
  // under this panel are covered, and the on/off ones are put together in code, so ReloadLabels
  // rebuilds them separately.
  for (LocalizedText* label : node().GetAllInChildren<LocalizedText>()) label->Refresh();
  ReloadLabels();
}

void SettingsPanel::OnClickReset() {
  // Nothing is erased until the player says yes; the confirmation then reuses this same box with a
  // single button.
  MessageBox(Popup::Type::YesNo)
      .Show(LocalizerUtility::L("정말 데이터를 초기화 하시겠습니까?"), [](bool yes) {
        if (yes) ResetData();
      });
}

void SettingsPanel::OnClickJoinQvEvent() {
  FirebaseManager::Instance().LogEvent("qv_promotion");
  Platform::OpenLink(DeepLinkReceiver::kPromotionLink);
}

}  // namespace df
