/*
 * Forwards the operations of a handle to the tween it refers to. The handle holds a weak pointer,
 * so changes go through With, which drops them once the tween has ended or is gone. Setters return
 * the handle again for chaining, and the sequence operations hand over shared ownership of their
 * step.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/TweenState.h"

namespace df {

template <class Change>
Tween Tween::With(Change change) const {
  // The lock keeps the state alive during `change`, even if a callback run by it ends the tween.
  if (const auto state = _state.lock(); state && state->isActive()) change(*state);
  return *this;
}

bool Tween::isActive() const {
  const auto state = _state.lock();
  return state && state->isActive();
}

bool Tween::operator==(const Tween& other) const {
  // Compares which state the handles were made for, not whether it still exists, so copies stay
  // equal after the tween is gone and two empty handles are equal.
  return !_state.owner_before(other._state) && !other._state.owner_before(_state);
}

float Tween::duration() const {
  const auto state = _state.lock();
  return state ? static_cast<float>(state->duration()) : 0;
}

Tween Tween::SetEase(Ease ease) const {
  return With([&](TweenState& tween) { tween.ease = ease; });
}

Tween Tween::SetDelay(float seconds) const {
  return With([&](TweenState& tween) { tween.delay = seconds > 0 ? seconds : 0; });
}

Tween Tween::SetLoops(int passes) const {
  // Zero passes would leave nothing to play and count as one; negative numbers stay and mean
  // endless.
  return With([&](TweenState& tween) { tween.passes = passes == 0 ? 1 : passes; });
}

Tween Tween::SetId(std::string id) const {
  return With([&](TweenState& tween) { tween.id = std::move(id); });
}

Tween Tween::OnUpdate(Action action) const {
  return With([&](TweenState& tween) { tween.onUpdate = std::move(action); });
}

Tween Tween::OnComplete(Action action) const {
  return With([&](TweenState& tween) { tween.onComplete = std::move(action); });
}

Tween Tween::Append(const Tween& step) const {
  return With([&](TweenState& sequence) {
    if (const auto state = step._state.lock()) sequence.Append(state);
  });
}

Tween Tween::Join(const Tween& step) const {
  return With([&](TweenState& sequence) {
    if (const auto state = step._state.lock()) sequence.Join(state);
  });
}

Tween Tween::AppendInterval(float seconds) const {
  // A step with no owner and nothing to show; it only makes the sequence longer.
  return With(
      [&](TweenState& sequence) { sequence.Append(std::make_shared<TweenState>(ObjectId{}, seconds)); });
}

Tween Tween::AppendCallback(Action action) const {
  // A step of length 0 is at its end as soon as the sequence reaches it, and its completion
  // callback is the action.
  const auto step = std::make_shared<TweenState>(ObjectId{}, 0);
  step->onComplete = std::move(action);
  return With([&](TweenState& sequence) { sequence.Append(step); });
}

Tween Tween::Play() const {
  return With([](TweenState& tween) { tween.paused = false; });
}

void Tween::Seek(float seconds) const {
  With([&](TweenState& tween) { tween.Seek(seconds); });
}

void Tween::Complete() const {
  With([](TweenState& tween) { tween.Complete(); });
}

void Tween::Kill() const {
  With([](TweenState& tween) { tween.End(); });
}

}  // namespace df
