#pragma once

#include "engine/ui/PointerEvent.h"
#include "engine/ui/UiComponent.h"

namespace df {

/// A track with a handle that shows and sets how far something is scrolled.
class ScrollBar : public UiComponent, public PressHandler, public DragHandler {
 public:
  /// A child of the track. The bar sets its anchors.
  Handle<UiRect> handle;
  bool vertical = true;
  /// Whether it vanishes while everything is in view.
  bool autoHide = true;
  /// Fired when the player moves it.
  Event<float> onValueChanged;

  /// From 0 at the bottom or left to 1.
  float value() const { return _value; }
  /// Places the handle; `share` is how much of the content is in view.
  void Show(float value, float share);

  void Describe(Fields& fields) override;
  void Restyle(UiStyle& style) const override;
  bool Admits(Vec2) const override { return !hidden(); }
  void OnPointerDown(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;

 private:
  Axis axis() const { return vertical ? kAxisY : kAxisX; }
  bool hidden() const { return autoHide && _share >= 1; }
  /// These three are fractions of the track.
  float handleLength() const;
  float handleStart() const { return _value * (1 - handleLength()); }
  float PointerPlace(const PointerEvent& event) const;

  float _value = 0;
  float _share = 1;
  /// From the handle's start to where it is held.
  float _grip = 0;
};

}  // namespace df
