#pragma once

#include <optional>

#include "engine/animation/AnimationClip.h"

namespace df {

/// One file of "Animators/", read once and shared by every Animator that names it. Its parts refer to each
/// other by index.
struct AnimatorController {
  struct Parameter {
    std::string name;
    bool isTrigger;
    float initial;
  };

  struct Condition {
    enum class Test { Equal, NotEqual, Less, Greater };
    bool HoldsFor(float actual) const;

    std::size_t parameter;
    Test test;
    float value;
  };

  struct Transition {
    std::size_t to;
    std::vector<Condition> conditions;
    /// How long the state must have played.
    float exitTime;
    bool restart;
  };

  struct State {
    std::string name;
    AnimationClip clip;
    float length;
    bool loop;
    std::optional<std::size_t> speedParameter, blendParameter, next;
    /// Those that lead out of it, in the order written.
    std::vector<Transition> transitions;
  };

  /// The first state is the start.
  using Layer = std::vector<State>;

  /// The controller in the file of that name anywhere in "Animators/". Throws when it is missing or faulty.
  static const AnimatorController& Require(std::string_view name);
  std::optional<std::size_t> FindParameter(std::string_view parameter) const;

  std::string name;
  std::vector<Parameter> parameters;
  std::vector<AnimatedProperty> properties;
  std::vector<Layer> layers;
};

}  // namespace df
