#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/base/Service.h"

namespace df {

/// The game clock. It counts frames, never the wall clock, so the same inputs always give the same game.
class Time {
 public:
  static constexpr int kFramesPerSecond = 60;
  /// The real length of a frame, and the scaled length of a physics step.
  static constexpr float kStep = 1.f / kFramesPerSecond;

  /// Scaled seconds of the current frame, or of the physics step while one is running.
  static float delta() { return Service<Time>()._delta; }
  /// Scaled seconds since start-up.
  static double now() { return Service<Time>()._now; }
  static double unscaledNow() { return static_cast<double>(frame()) / kFramesPerSecond; }
  static std::int64_t frame() { return Service<Time>()._frame; }
  static bool inPhysicsStep() { return Service<Time>()._inPhysicsStep; }

  static float scale() { return Service<Time>()._scale; }
  /// Takes effect from the next frame.
  static void SetScale(float scale) { Service<Time>()._scale = scale > 0 ? std::min(scale, kMaxScale) : 0; }

 private:
  friend class Engine;
  static constexpr float kMaxScale = 100;

  void BeginFrame() {
    ++_frame;
    _delta = _frameDelta = kStep * _scale;
    _now += static_cast<double>(_scale) / kFramesPerSecond;
    _stepsOwed += _scale;
  }

  /// Enters the next physics step of this frame, or returns to frame time when none is owed.
  bool NextPhysicsStep() {
    _inPhysicsStep = _stepsOwed >= 1;
    if (_inPhysicsStep) _stepsOwed -= 1;
    _delta = _inPhysicsStep ? kStep : _frameDelta;
    return _inPhysicsStep;
  }

  float _scale = 1;
  float _delta = kStep;
  float _frameDelta = kStep;
  double _now = 0;
  double _stepsOwed = 0;
  std::int64_t _frame = 0;
  bool _inPhysicsStep = false;
};

}  // namespace df
