#pragma once

#include "engine/animation/StateMachine.h"

namespace df {

/// Shows a state machine on one body. When another clip takes a property over, or none keys it any more, the
/// property glides to its new value. From then on a property that no clip keys is left to the game's code.
class Pose {
 public:
  /// A property that the body lacks is logged and passed over.
  Pose(const AnimatorController& controller, Node& root);

  void Show(const StateMachine& machine, float delta);
  /// The next Show jumps instead of gliding.
  void Cut() { _cut = true; }

 private:
  struct Slot {
    std::optional<BoundProperty> target;
    bool isAngle = false;
    /// The value it had before any clip changed it.
    AnimatedValue rest;
    AnimatedValue wanted;
    /// What keys it in this frame, and what did in the last.
    const Channel* channel = nullptr;
    const Channel* lastChannel = nullptr;
    AnimatedValue glideStart;
    float glideLeft = 0;

    void Show(float delta, bool cut);
  };

  std::vector<Slot> _slots;
  bool _cut = true;
};

}  // namespace df
