#pragma once

#include "engine/scene/Component.h"
#include "engine/timeline/TimeControl.h"
#include "engine/tween/Tween.h"

namespace df {

/// A component with a tween sequence that follows a timeline's control clip, and without one plays by itself.
class BaseTimeControl : public Component, public TimeControl {
 public:
  Tween sequence;

  void SetTime(double time) override { sequence.Seek(static_cast<float>(time)); }
  void OnClipStart() override {}
  void OnClipStop() override {}
  /// Builds the sequence, each time the component is enabled.
  virtual void SetupAction() {}

  void OnEnable() override { SetupAction(); }

 protected:
  /// Rewinds and drops the present sequence, and gives a new, empty one.
  Tween InitSequence();
};

}  // namespace df
