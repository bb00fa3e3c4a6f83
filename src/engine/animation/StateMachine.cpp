/*
 * Keeps one playhead per layer and moves them on by the frame's time. Within Advance a layer first
 * tries its transitions, then runs its clip and collects events, and last follows `next` when the
 * clip has ended. The parameter values, triggers included, are shared by all layers, so the order
 * of the layers matters.
 */
#include "engine/animation/StateMachine.h"

namespace df {
namespace {

/// Keeps rounding from making an event a frame late.
constexpr double kTolerance = 1e-5;
/// Bounds the work of one frame, whatever the speed.
constexpr double kMaxPassesPerFrame = 100;

/// Moves through the clip, pass by pass, and collects each event that is reached.
void Run(StateMachine::Playhead& playhead, double seconds, std::vector<const ClipEvent*>& due) {
  const auto& state = *playhead.state;
  const auto& events = state.clip.events;
  // Grows by the full, speed-scaled time and does not wrap, since exit times are measured against
  // it.
  playhead.played += seconds;
  playhead.time += std::min(seconds, state.length * kMaxPassesPerFrame);
  while (true) {
    while (playhead.nextEvent < events.size() &&
           events[playhead.nextEvent].time <= playhead.time + kTolerance) {
      due.push_back(&events[playhead.nextEvent++]);
    }
    // With a length of 1, time 0.9 and 0.3 seconds to go, events up to 1.2 are collected first,
    // then time wraps to 0.2 and the events up to there follow.
    if (!state.loop || playhead.time < state.length) break;
    playhead.time -= state.length;
    playhead.nextEvent = 0;
  }
  // Leaves a clip that does not loop resting on its end.
  playhead.time = std::min<double>(playhead.time, state.length);
}

}  // namespace

StateMachine::StateMachine(const AnimatorController& controller) : _controller(controller) {
  for (const auto& parameter : controller.parameters) _values.push_back(parameter.initial);
  Restart();
}

void StateMachine::Restart() {
  _playheads.clear();
  for (const auto& layer : _controller.layers) _playheads.push_back({&layer.front()});
  for (std::size_t i = 0; i < _values.size(); ++i) {
    if (_controller.parameters[i].isTrigger) _values[i] = 0;
  }
}

bool StateMachine::Play(std::string_view state) {
  for (std::size_t i = 0; i < _playheads.size(); ++i) {
    const auto& layer = _controller.layers[i];
    if (const auto found = std::ranges::find(layer, state, &AnimatorController::State::name);
        found != layer.end()) {
      // A fresh playhead restarts the state even if the layer is already in it.
      _playheads[i] = {&*found};
      return true;
    }
  }
  return false;
}

std::vector<const ClipEvent*> StateMachine::Advance(float delta) {
  std::vector<const ClipEvent*> due;
  for (std::size_t i = 0; i < _playheads.size(); ++i) {
    const auto& layer = _controller.layers[i];
    Playhead& playhead = _playheads[i];
    TakeTransition(layer, playhead);

    const auto& state = *playhead.state;
    const float seconds = delta * (state.speedParameter ? _values[*state.speedParameter] : 1);
    // Written as a negation so that NaN is skipped too. A speed of 0 freezes the clip, though its
    // transitions were still tried.
    if (!(seconds > 0)) continue;
    Run(playhead, seconds, due);
    // Time left over beyond the end is dropped; the next state starts at 0. The collected events
    // stay valid, as they belong to the controller.
    if (state.next && playhead.time + kTolerance >= state.length) playhead = {&layer[*state.next]};
  }
  return due;
}

void StateMachine::TakeTransition(const AnimatorController::Layer& layer, Playhead& playhead) {
  for (const auto& transition : playhead.state->transitions) {
    if (!IsOpen(transition, playhead)) continue;
    const bool triggered = UseTriggers(transition);
    if (&layer[transition.to] != playhead.state || transition.restart) {
      playhead = {&layer[transition.to]};
      return;
    }
    // A trigger that only confirms the present state, and may come in every frame, must not starve the
    // others.
    if (!triggered) return;
  }
}

bool StateMachine::IsOpen(const AnimatorController::Transition& transition, const Playhead& playhead) const {
  // Without conditions the exit time alone decides.
  return playhead.played + kTolerance >= transition.exitTime &&
         std::ranges::all_of(transition.conditions, [&](const auto& condition) {
           return condition.HoldsFor(_values[condition.parameter]);
         });
}

bool StateMachine::UseTriggers(const AnimatorController::Transition& transition) {
  bool used = false;
  for (const auto& condition : transition.conditions) {
    if (!_controller.parameters[condition.parameter].isTrigger) continue;
    // A layer that comes later in the same frame already finds the trigger at 0.
    _values[condition.parameter] = 0;
    used = true;
  }
  return used;
}

}  // namespace df
