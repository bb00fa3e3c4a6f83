#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Callback.h"
#include "engine/tween/Ease.h"

namespace df {

/// What a Tween handle refers to: one changing value, or a sequence of other tweens.
///
/// Whoever calls into it holds a shared pointer meanwhile, because a callback may end it.
class TweenState {
 public:
  TweenState(ObjectId owner, float duration);

  Ease ease = Ease::OutQuad;
  float delay = 0;
  /// Negative for ever.
  int passes = 1;
  bool paused = false;
  std::string id;
  std::function<void()> begin;
  std::function<void(float)> show;
  Action onUpdate, onComplete;

  ObjectId owner() const { return _owner; }
  double duration() const { return _duration; }
  bool isActive() const { return !_ended && (!_owner.isSet() || _owner.alive()); }
  /// Moved by a sequence instead of by the clock.
  bool isNested() const { return _nested; }

  void Append(const std::shared_ptr<TweenState>& step) { Insert(_duration, step); }
  void Join(const std::shared_ptr<TweenState>& step) { Insert(_lastAppendedAt, step); }

  void Advance(double seconds);
  void Seek(double seconds);
  void Complete();
  void End();

 private:
  enum class Callbacks { Run, Skip };
  struct Step {
    double at;
    std::shared_ptr<TweenState> tween;
  };

  double totalLength() const { return delay + _duration * passes; }
  void Insert(double at, const std::shared_ptr<TweenState>& step);
  void MoveClock(double elapsed, Callbacks callbacks);
  void GoTo(double elapsed, Callbacks callbacks);
  void Rewind();
  void ShowPass(double time, Callbacks callbacks);
  void ShowSteps(double time, Callbacks callbacks);

  ObjectId _owner;
  double _duration;
  std::vector<Step> _steps;
  double _lastAppendedAt = 0;

  double _elapsed = 0;
  int _pass = 0;
  /// The moment of the pass that was shown last; negative before the first.
  double _shown = -1;
  bool _atEnd = false;
  bool _moving = false;
  bool _nested = false;
  bool _ended = false;
};

}  // namespace df
