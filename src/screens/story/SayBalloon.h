#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace df {

class Text;
class UiRect;

/// The speech balloon above a unit: it pops up, types its text and shrinks away by itself.
class SayBalloon : public Component {
 public:
  Handle<UiRect> rectTransform;
  Handle<UiRect> box;
  Handle<Text> content;

  /// `callback` runs when the balloon has shrunk away. An empty text does nothing.
  void Show(const std::string& text, Action callback);
  void Hide();

  void Describe(Fields& fields) override;
  void LateUpdate() override;

 private:
  Tween _scaling;
  Tween _hideTimer;
  Action _callback;
};

}  // namespace df
