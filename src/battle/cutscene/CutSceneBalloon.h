#pragma once

#include <string>

#include "battle/cutscene/BaseTimeControl.h"
#include "engine/base/Math.h"

namespace df {

class Text;
class UiRect;

/// A speech balloon in a cutscene. It pops in when it is switched on, and out again after the duration it had
/// then.
class CutSceneBalloon : public BaseTimeControl {
 public:
  /// May be called every frame: only a change is typed anew.
  void Show(std::string_view name, const std::string& text, float duration, Color color);
  void Hide();

  void Describe(Fields& fields) override;
  void SetupAction() override;

 private:
  Handle<UiRect> _rectTransform;
  Handle<Text> _balloonText;
  bool _animated = true;
  std::string _text;
  float _duration = 3;
};

}  // namespace df
