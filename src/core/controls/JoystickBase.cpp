/*
 * Keeps the direction and the knob's place for a stick whose derived class handles the touches.
 */
#include "core/controls/JoystickBase.h"

#include "engine/scene/Fields.h"

namespace df {
namespace {

// Compared with a squared length, so it stands for a push of 0.00001.
constexpr float kLeastSquaredInput = 1e-10f;
constexpr float kWay8Step = 45;

}  // namespace

void JoystickBase::Describe(Fields& fields) {
  fields("handleLimit", handleLimit);
  fields("joystickMode", joystickMode);
  fields("background", background);
  fields("handle", handle);
}

bool JoystickBase::pressed() const {
  return _pressed && glm::dot(inputVector, inputVector) >= kLeastSquaredInput;
}

float JoystickBase::Range() const {
  const float range = background->size().x / 2;
  // Callers divide by this range, so a zero must not get through.
  if (range <= 0) throw Error("the base of {} has no width", node().Path());
  return range;
}

// The axis modes keep the strength of the push, but `Way8` makes it full: 60 degrees gives
// ceil(1.33 - 0.5) = 1 step, so 45.
void JoystickBase::ClampJoystick() {
  if (joystickMode == JoystickMode::Horizontal) inputVector.y = 0;
  if (joystickMode == JoystickMode::Vertical) inputVector.x = 0;
  // Halfway between two directions, the smaller angle wins.
  if (joystickMode == JoystickMode::Way8) SetAngle(std::ceil(angle() / kWay8Step - 0.5f) * kWay8Step);
}

void JoystickBase::SetAngle(float rawAngle) {
  inputVector = DirectionOf(90 - rawAngle);
  PlaceKnob();
}

}  // namespace df
