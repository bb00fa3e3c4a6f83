#pragma once

#include "core/text/Localizer.h"
#include "engine/scene/Component.h"

namespace df {

class Dropdown;
class Text;
struct Settings;

/// The settings screen. Switches are saved as they are flipped; the language changes when it closes.
class SettingsPanel : public Component {
 public:
  Handle<Text> bgmText, fxText, controllerText, vibrateText, invisibleControllerText;
  Handle<Dropdown> languageList;

  void Show();
  void Hide();

  void OnToggleBGM();
  void OnToggleFX();
  void OnToggleController();
  void OnToggleVibrate();
  void OnToggleInvisibleController();
  void OnLocaleChanged(int idx);
  void OnClickReset();
  void OnClickJoinQvEvent();

  void Describe(Fields& fields) override;

 private:
  /// Returns the switch's new state.
  bool Flip(bool Settings::*setting);
  void ReloadLabels();

  Localizer::Locale _locale = Localizer::Locale::KR;
};

}  // namespace df
