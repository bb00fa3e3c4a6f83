/*
 * Holds the clock of a tween and turns elapsed time into a pass, a moment within it and the value
 * or steps to show. Advance, Seek and Complete go through MoveClock to GoTo, which handles delay,
 * passes and callbacks; a sequence then calls GoTo on its steps with their local time. Nested
 * tweens ignore MoveClock, so only their sequence moves them. Seeking skips callbacks and does not
 * end the tween.
 */
#include "engine/tween/TweenState.h"

#include "engine/base/Error.h"
#include "engine/base/Math.h"

namespace df {
namespace {

/// Keeps rounding from making a tween a frame late.
constexpr double kTolerance = 1e-6;
constexpr int kMaxPassesPerMove = 100;

}  // namespace

TweenState::TweenState(ObjectId owner, float duration)
    : _owner(owner), _duration(duration > 0 ? duration : 0) {}

void TweenState::Insert(double at, const std::shared_ptr<TweenState>& step) {
  // A nested sequence must be complete already, because the outer one took its length when it was
  // inserted.
  if (show || _nested) throw Error("only a sequence that is not inside another can take more steps");
  if (step->_nested || step.get() == this) throw Error("a tween can be in one sequence only");
  step->_nested = true;
  step->passes = std::max(step->passes, 1);
  _steps.push_back({at, step});
  _lastAppendedAt = at;
  // A joined step may outlast the one it starts with: after steps of 1 and 2 seconds, joining one
  // of 3 starts it at 1 and makes the length 4.
  _duration = std::max(_duration, at + step->totalLength());
}

void TweenState::Advance(double seconds) {
  if (!paused) MoveClock(_elapsed + seconds, Callbacks::Run);
}

void TweenState::Seek(double seconds) {
  paused = true;
  MoveClock(delay + (seconds > 0 ? seconds : 0), Callbacks::Skip);
}

void TweenState::Complete() {
  if (passes < 0) return;
  paused = false;
  MoveClock(totalLength(), Callbacks::Run);
}

void TweenState::End() {
  _ended = true;
  for (const Step& step : _steps) step.tween->End();
}

// A move asked for by one of the tween's own callbacks only sets the clock, and shows in the next step.
void TweenState::MoveClock(double elapsed, Callbacks callbacks) {
  if (_nested) return;
  _elapsed = elapsed;
  if (std::exchange(_moving, true)) return;
  if (!Guarded("tween", [&] { GoTo(elapsed, callbacks); })) End();
  _moving = false;
}

void TweenState::GoTo(double elapsed, Callbacks callbacks) {
  if (!isActive()) return;
  if (elapsed + kTolerance < delay) return Rewind();
  // Cleared before the call, so it runs once, and later passes or rewinds keep the start it found.
  if (begin) std::exchange(begin, nullptr)();

  const double time = std::max(elapsed - delay, 0.0);
  // The end belongs to the last pass: with 2 passes of 1 second and a delay of 0.5, an elapsed 2.0
  // shows the middle of pass 1, and 2.5 shows its end rather than the start of a third.
  _atEnd = passes >= 0 && elapsed + kTolerance >= totalLength();
  const int pass = _atEnd          ? passes - 1
                   : _duration > 0 ? TruncateToInt(static_cast<float>(time / _duration))
                                   : 0;
  // Passes that one move skips over are played to their end, then rewound silently so that the
  // steps can run again. Beyond the limit the oldest are left out: going from pass 0 to 500 starts
  // at 400.
  for (_pass = std::clamp(_pass, pass - kMaxPassesPerMove, pass); _pass < pass && !_steps.empty(); ++_pass) {
    ShowSteps(_duration, callbacks);
    ShowSteps(-1, Callbacks::Skip);
  }
  ShowPass(_atEnd ? _duration : std::max(time - pass * _duration, 0.0), callbacks);

  if (callbacks == Callbacks::Skip) return;
  // Calls a copy, since the callback may replace `onUpdate` while it runs.
  if (isActive()) Guarded("tween update", Action(onUpdate));
  if (!_atEnd || !isActive()) return;
  // Steps stay active after completing, as the sequence may loop or be moved back.
  if (!_nested) End();
  Guarded("tween completion", Action(onComplete));
}

void TweenState::Rewind() {
  // Nothing has been shown yet, or it was already rewound, so there is no start value to restore.
  if (_shown < 0) return;
  if (show) show(0);
  ShowSteps(-1, Callbacks::Skip);
  _pass = 0;
  _atEnd = false;
}

void TweenState::ShowPass(double time, Callbacks callbacks) {
  if (show) show(Eased(ease, _duration > 0 ? static_cast<float>(time / _duration) : 1));
  ShowSteps(time, callbacks);
}

void TweenState::ShowSteps(double time, Callbacks callbacks) {
  // Going back undoes the latest step first, so that the earliest start value is the one that stays.
  const bool backwards = time < std::exchange(_shown, time);
  const std::size_t count = _steps.size();
  for (std::size_t i = 0; i < count && isActive(); ++i) {
    // Copied, because a callback may append to the sequence and move the stored steps.
    const Step step = _steps[backwards ? count - 1 - i : i];
    const double local = time - step.at;
    // Without this a finished step would run its callbacks again every frame and overwrite the
    // value of a later step on the same property.
    const bool staysAtEnd = step.tween->_atEnd && local + kTolerance >= step.tween->totalLength();
    if (!staysAtEnd) step.tween->GoTo(local, callbacks);
  }
}

}  // namespace df
