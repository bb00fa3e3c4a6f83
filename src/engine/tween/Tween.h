#pragma once

#include <memory>
#include <string>

#include "engine/base/Callback.h"
#include "engine/tween/Ease.h"

namespace df {

class TweenState;

/// A handle to a change over time, made by one of the functions in Tweens.h. Dropping the handle does not
/// stop the tween, and every operation does nothing once the tween has ended or when the handle is empty.
///
/// A tween first moves in the tween step of the frame, on scaled time, and ends silently with its owner.
class Tween {
 public:
  static constexpr int kForever = -1;

  Tween() = default;
  Tween(std::nullptr_t) {}
  explicit Tween(std::weak_ptr<TweenState> state) : _state(std::move(state)) {}

  /// Not completed, not killed, and its owner exists. Already false inside its completion callback.
  bool isActive() const;
  explicit operator bool() const { return isActive(); }
  bool operator==(const Tween& other) const;
  /// The length of one pass, without the delay.
  float duration() const;

  /// OutQuad unless set. A sequence has no ease of its own.
  Tween SetEase(Ease ease) const;
  Tween SetDelay(float seconds) const;
  /// How many passes it plays, each from the same start value. Inside a sequence `kForever` counts as one.
  Tween SetLoops(int passes) const;
  /// A name for Tweens::Kill.
  Tween SetId(std::string id) const;
  /// After every change of the value, the last one included.
  Tween OnUpdate(Action action) const;
  Tween OnComplete(Action action) const;

  // These build a sequence. A tween that is added, its delay and loops already set, belongs to the sequence
  // from then on.

  Tween Append(const Tween& step) const;
  /// Starts `step` together with the one appended last.
  Tween Join(const Tween& step) const;
  Tween AppendInterval(float seconds) const;
  Tween AppendCallback(Action action) const;

  Tween Play() const;
  /// Shows the moment `seconds` after its delay and pauses there, forwards or backwards, calling no callback.
  void Seek(float seconds) const;
  /// Jumps to the end, with the callbacks on the way. An endless tween is left alone.
  void Complete() const;
  /// Stops where it is, without the completion callback.
  void Kill() const;

 private:
  template <class Change>
  Tween With(Change change) const;

  std::weak_ptr<TweenState> _state;
};

}  // namespace df
