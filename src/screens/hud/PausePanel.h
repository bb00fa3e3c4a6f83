#pragma once

#include "core/text/Localizer.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace df {

class AchievementPanel;
class FadeGroup;
class Text;

/// The pause screen: the time score so far, the achievements, and the ways on or out.
class PausePanel : public Component {
 public:
  Handle<FadeGroup> canvasGroup;
  Handle<Text> recordText;
  Handle<AchievementPanel> achievementPanel;

  void Show();
  /// Resumes the battle.
  void OnClickPesume();
  void OnClickMain();
  void OnClickGiveup();
  void OnClickSetting();

  void Describe(Fields& fields) override;
  void Update() override;

 private:
  void Close(Action then = {});
  void ShowRecord();

  Tween _fade;
  Localizer::Locale _recordLocale = Localizer::Locale::None;
};

}  // namespace df
