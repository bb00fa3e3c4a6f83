/*
 * Turns touches into a direction measured from `joystickCenter`. A fixed stick takes that centre
 * from its base, while a floating one takes it from the press and moves the base there. `OnDrag`
 * then sets the input and the knob, and `Clear` returns both to rest.
 */
#include "core/controls/VariableJoystick.h"

#include "core/utility/Interface.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Canvas.h"

namespace df {

void VariableJoystick::Describe(Fields& fields) {
  JoystickBase::Describe(fields);
  fields("isFixed", isFixed);
  fields("fixedScreenPosition", fixedScreenPosition);
  fields("canvasGroup", canvasGroup);
  fields("hideAlpha", hideAlpha);
  fields("parentCanvasGroup", parentCanvasGroup);
  fields("moveBackground", _moveBackground);
}

void VariableJoystick::ChangeFixed(bool fixed) {
  if (fixed) {
    OnFixed();
  } else {
    OnFloat();
  }
  isFixed = fixed;
}

void VariableJoystick::OnFixed() {
  SetHandled(true);
  handle->SetAnchoredPosition(Vec2(0));
  background->SetAnchoredPosition(fixedScreenPosition);
  // Has to follow the move above, because it reads the base's position on the screen.
  CenterOnBase();
}

void VariableJoystick::OnFloat() {
  handle->SetAnchoredPosition(Vec2(0));
  SetHandled(false);
}

void VariableJoystick::CenterOnBase() {
  const Node& base = background->node();
  // Brings the centre into the same scaled units as the touches, so that the two can be
  // subtracted.
  joystickCenter = Utility::ToScaledPosition(Canvas::WorldToScreen(base).Apply(base.worldPosition()));
}

void VariableJoystick::Set(bool on) {
  SetEnabled(on);
  Clear();
}

void VariableJoystick::Clear() {
  _pressed = false;
  if (!isFixed) {
    SetHandled(false);
    // `joystickCenter` stays as it was; the next floating press sets it anew.
    if (!_moveBackground) background->SetAnchoredPosition(fixedScreenPosition);
  }
  inputVector = Vec2(0);
  handle->SetAnchoredPosition(Vec2(0));
}

void VariableJoystick::OnPointerDown(const PointerEvent& event) {
  _pressed = true;
  if (std::exchange(_resolutionDirty, false)) CenterOnBase();
  // A fixed stick treats the press as a drag, so touching it off centre steers at once.
  if (isFixed) return OnDrag(event);

  SetHandled(true);
  joystickCenter = Utility::ToScaledPosition(event.position);
  background->SetAnchoredPosition(joystickCenter);
  handle->SetAnchoredPosition(Vec2(0));
  _pressCallback();
}

void VariableJoystick::OnDrag(const PointerEvent& event) {
  const Vec2 offset = Utility::ToScaledPosition(event.position) - joystickCenter;
  // Dividing by the larger value caps the length at 1: with a range of 50, a touch 30 away gives
  // 0.6 and one 200 away gives 1.
  inputVector = offset / std::max(glm::length(offset), Range());
  // Comes before the knob is placed, so the knob shows the restricted direction.
  ClampJoystick();
  PlaceKnob();
}

}  // namespace df
