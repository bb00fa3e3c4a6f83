#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "online/RequestQueue.h"

namespace df {

class FadeGroup;

/// What the ranking panels share: they fade in over a blurred background, and take online answers in their
/// frame step.
class OnlinePanel : public Component {
 public:
  Handle<FadeGroup> canvasGroup;

  virtual void Close();
  /// Closes, and then does `then`: what opens next waits until this one has gone.
  void CloseThen(Action then);

  void Describe(Fields& fields) override;
  void Update() override { _requests.Drain(); }

 protected:
  void FadeIn();

  RequestQueue _requests;

 private:
  static void SetBlur(bool on);

  /// The one shown last; the blur stays on for it when another closes behind it.
  static inline Handle<OnlinePanel> _front;
  Tween _fade;
};

/// "12분 5초"
std::string FormatClearTime(float seconds);

/// Other people's text, with its line breaks and other control characters turned into spaces.
std::string AsOneLine(std::string text);

}  // namespace df
