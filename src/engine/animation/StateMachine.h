#pragma once

#include "engine/animation/AnimatorController.h"

namespace df {

/// Where one Animator is in its controller: the parameters' values, and each layer's state and time.
/// It touches nothing in the scene.
class StateMachine {
 public:
  struct Playhead {
    const AnimatorController::State* state = nullptr;
    /// Seconds into this pass of the clip, and since the state was entered.
    double time = 0, played = 0;
    std::size_t nextEvent = 0;
  };

  explicit StateMachine(const AnimatorController& controller);

  const AnimatorController& controller() const { return _controller; }
  std::span<const Playhead> playheads() const { return _playheads; }
  float& parameter(std::size_t index) { return _values[index]; }
  float parameter(std::size_t index) const { return _values[index]; }

  /// Goes back to the first states and resets the triggers.
  void Restart();
  /// False when no layer has that state.
  bool Play(std::string_view state);
  /// Takes at most one transition in each layer, lets `delta` seconds pass, and returns the events on the
  /// way.
  std::vector<const ClipEvent*> Advance(float delta);

 private:
  void TakeTransition(const AnimatorController::Layer& layer, Playhead& playhead);
  bool IsOpen(const AnimatorController::Transition& transition, const Playhead& playhead) const;
  bool UseTriggers(const AnimatorController::Transition& transition);

  const AnimatorController& _controller;
  std::vector<float> _values;
  std::vector<Playhead> _playheads;
};

}  // namespace df
