#pragma once

#include "core/controls/JoystickBase.h"
#include "engine/ui/FadeGroup.h"

namespace df {

class Camera;

/// The movement stick. Its base either stays put or jumps under the finger, and must be anchored at the lower
/// left corner of the screen with its pivot in its middle.
class VariableJoystick : public JoystickBase {
 public:
  bool isFixed = true;
  /// The anchored position of the base when it is fixed or at rest.
  Vec2 fixedScreenPosition{0};
  /// Dims the floating stick at rest.
  Handle<FadeGroup> canvasGroup;
  float hideAlpha = 0.35f;
  /// Hides the whole control.
  Handle<FadeGroup> parentCanvasGroup;
  /// What touches are measured from, in scaled units.
  Vec2 joystickCenter{0};

  /// The stick finds its place on the screen through its canvas, whichever camera that uses.
  void Init(Camera*) {}
  void ChangeFixed(bool fixed);
  /// Called on a press in floating mode.
  void SetPressCallback(Action callback) { _pressCallback = std::move(callback); }
  /// Switches the stick on or off, and releases it.
  void Set(bool on);
  /// A hidden stick still works.
  void SetVisible(bool visible) { parentCanvasGroup->alpha = visible ? 1 : 0; }
  void SetHandled(bool show) { canvasGroup->alpha = show ? 1 : hideAlpha; }
  void HandleResolutionChanged() { _resolutionDirty = true; }
  void Clear();

  void Describe(Fields& fields) override;
  void Start() override { ChangeFixed(isFixed); }
  /// A hidden stick never hears the release.
  void OnDisable() override {
    if (_pressed) Clear();
  }
  void OnDrag(const PointerEvent& event) override;
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent&) override { Clear(); }

 private:
  void OnFixed();
  void OnFloat();
  void CenterOnBase();

  bool _resolutionDirty = false;
  /// Whether a floating base stays where it was released.
  bool _moveBackground = false;
  Action _pressCallback;
};

}  // namespace df
