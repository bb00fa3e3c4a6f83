/*
 * Drives a StateMachine and a Pose for one node. The machine is made on first use and holds the
 * parameters, so they can be set before the first frame; the pose is made in the first Animate().
 * OnEnable enters the animator in the ActiveList, and UpdateAll() then has each enabled one
 * advance its machine, show the result and fire the events passed on the way.
 */
#include "engine/animation/Animator.h"

#include "engine/animation/ActiveList.h"
#include "engine/animation/Pose.h"
#include "engine/base/Time.h"

namespace df {

const AnimatorController* TextCodec<const AnimatorController*>::Parse(std::string_view text) {
  return text.empty() ? nullptr : &AnimatorController::Require(text);
}

std::string TextCodec<const AnimatorController*>::Format(const AnimatorController* controller) {
  return controller ? controller->name : "";
}

Animator::Animator() = default;
Animator::~Animator() = default;

void Animator::Describe(Fields& fields) {
  fields("controller", controller);
  fields("speed", speed);
  fields.Operation("SetTrigger", &Animator::SetTrigger);
  fields.Operation("PlayState", &Animator::Play);
}

StateMachine* Animator::machine() const {
  // The machine is bound to the controller set at this moment. Methods that use `_machine` must
  // call machine() first, since it may not exist yet.
  if (!_machine && controller) _machine = std::make_unique<StateMachine>(*controller);
  return _machine.get();
}

bool Animator::HasParameter(std::string_view name) const {
  return machine() && _machine->controller().FindParameter(name);
}

void Animator::SetFloat(std::string_view name, float value) {
  if (!machine()) return;
  if (const auto index = _machine->controller().FindParameter(name)) _machine->parameter(*index) = value;
}

float Animator::GetFloat(std::string_view name) const {
  const auto index = machine() ? _machine->controller().FindParameter(name) : std::nullopt;
  return index ? _machine->parameter(*index) : 0;
}

void Animator::Play(std::string_view state) {
  if (!machine() || !_machine->Play(state))
    throw Error("the animator of {} has no state \"{}\"", node().Path(), state);
}

bool Animator::IsPlaying(std::string_view state) const {
  return machine() && std::ranges::any_of(_machine->playheads(), [&](const auto& playhead) {
           return playhead.state->name == state;
         });
}

void Animator::CheckBindings() const {
  if (!controller) return;
  // Binding throws when something does not fit, so the bound object itself is dropped at once.
  for (const auto& property : controller->properties) BoundProperty(property, node());
  for (const auto& layer : controller->layers) {
    for (const auto& state : layer) {
      for (const auto& event : state.clip.events) event.Bind(node());
    }
  }
}

void Animator::OnEnable() {
  Service<ActiveList<Animator>>().Add(*this);
}

void Animator::OnDisable() {
  // If the node is still active, only the component was disabled, and its state is kept for when
  // it is enabled again.
  if (!node().activeInHierarchy()) Restart();
}

void Animator::Restart() {
  if (_machine) _machine->Restart();
  if (_pose) _pose->Cut();
}

void Animator::UpdateAll() {
  Service<ActiveList<Animator>>().Run("Animate", &Animator::Animate);
}

// Events come last: their handlers see this frame's pose, and may do anything to the animator.
void Animator::Animate() {
  if (!machine()) return;
  if (!_pose) _pose = std::make_unique<Pose>(_machine->controller(), node());
  // A negative speed counts as 0. The machine is advanced even then, because transitions can be
  // taken while time stands still.
  const float delta = speed > 0 ? Time::delta() * speed : 0;
  const auto events = _machine->Advance(delta);
  _pose->Show(*_machine, delta);
  for (const ClipEvent* event : events) {
    // Asked again before each event, since an earlier handler may have deactivated the node; the
    // remaining events are then dropped.
    if (node().activeInHierarchy()) event->Fire(node());
  }
}

}  // namespace df
