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
  /// Opens the panel; answers and retries of an earlier opening are dropped from now on.
  void FadeIn();
  /// Once the panel has faded in and takes touches.
  virtual void OnShown() {}
  /// An answer for any thread to give, which the frame step takes unless the opening that asked for it has
  /// ended by then.
  template <class Function>
  auto Answer(Function work) {
    return _requests.Queued(Owned([this, opening = _opening, work = std::move(work)](auto... arguments) {
      if (opening == _opening && _open) work(arguments...);
    }));
  }
  /// Does `again` a little later, unless the panel has closed by then. A retry that is waiting is replaced.
  void RetryLater(Action again);

  RequestQueue _requests;

 private:
  static void SetBlur(bool on);

  /// Counts the openings; the one under way is open until it closes.
  int _opening = 0;
  bool _open = false;
  Tween _retry;

  /// The one shown last; the blur stays on for it when another closes behind it.
  static inline Handle<OnlinePanel> _front;
  Tween _fade;
};

/// "12분 5초"
std::string FormatClearTime(float seconds);

/// Other people's text, with its line breaks and other control characters turned into spaces.
std::string AsOneLine(std::string text);

}  // namespace df
