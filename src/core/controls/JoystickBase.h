#pragma once

#include "engine/ui/PointerEvent.h"
#include "engine/ui/UiRect.h"

namespace df {

enum class JoystickMode { AllAxis, Horizontal, Vertical, Way8 };

/// An on-screen stick: a knob on a base, and the direction it is pushed in.
class JoystickBase : public Component, public PressHandler, public DragHandler {
 public:
  /// How far the knob travels, as a fraction of the base's half width.
  float handleLimit = 1;
  JoystickMode joystickMode = JoystickMode::AllAxis;
  /// At most 1 long.
  Vec2 inputVector{0};
  Handle<UiRect> background;
  Handle<UiRect> handle;

  float Horizontal() const { return inputVector.x; }
  float Vertical() const { return inputVector.y; }
  Vec2 Direction() const { return inputVector; }
  /// Degrees clockwise from up, from -180 to 180.
  float angle() const { return std::atan2(inputVector.x, inputVector.y) * kRadToDeg; }
  /// Held and pushed off its centre.
  bool pressed() const;

  /// Restricts the input as `joystickMode` asks.
  void ClampJoystick();
  /// Pushes the stick all the way, at an angle measured like `angle`.
  void SetAngle(float rawAngle);

  void Describe(Fields& fields) override;

 protected:
  float Range() const;
  void PlaceKnob() { handle->SetAnchoredPosition(inputVector * Range() * handleLimit); }

  bool _pressed = false;
};

}  // namespace df
