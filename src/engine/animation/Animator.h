#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/base/TextCodec.h"
#include "engine/scene/Component.h"

namespace df {

struct AnimatorController;
class Pose;
class StateMachine;

/// A controller is written as the name of its file in "Animators/". It is read once and lasts as long as the
/// Engine.
template <>
struct TextCodec<const AnimatorController*> {
  static const AnimatorController* Parse(std::string_view text);
  static std::string Format(const AnimatorController* controller);
};

/// Plays a state machine of clips on its node and those below; docs/animation.md has the format.
///
/// Setting a parameter that the controller lacks changes nothing, and reading one gives zero. Disabling the
/// component freezes it; deactivating its node restarts it.
class Animator : public Component {
 public:
  Animator();
  ~Animator() override;

  /// Changing it has no effect once the animator has been used.
  const AnimatorController* controller = nullptr;
  /// Multiplies the speed of every state. At 0 time stands still, but transitions are still taken.
  float speed = 1;

  bool HasParameter(std::string_view name) const;
  /// A trigger stays set until a transition uses it up or it is reset.
  void SetTrigger(std::string_view name) { SetFloat(name, 1); }
  void ResetTrigger(std::string_view name) { SetFloat(name, 0); }
  void SetBool(std::string_view name, bool value) { SetFloat(name, value ? 1 : 0); }
  void SetInteger(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;

  /// Starts the named state from its beginning, in whichever layer has it. An unknown name is an Error.
  void Play(std::string_view state);
  /// Goes back to the first states and resets the triggers. The other parameters keep their values.
  void Restart();
  /// Whether some layer is in the named state.
  bool IsPlaying(std::string_view state) const;
  /// Throws a ContentError when a track or an event of the controller does not fit this node and those below
  /// it.
  void CheckBindings() const;

  void Describe(Fields& fields) override;
  void OnEnable() override;
  void OnDisable() override;

  /// The engine's step for all enabled animators.
  static void UpdateAll();

 private:
  /// Null without a controller.
  StateMachine* machine() const;
  void Animate();

  mutable std::unique_ptr<StateMachine> _machine;
  std::unique_ptr<Pose> _pose;
};

}  // namespace df
