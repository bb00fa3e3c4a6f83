#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/ui/PointerEvent.h"

namespace df {

/// Fires once when it has been held for long enough.
class LongPressButton : public Component, public PressHandler, public HoverHandler {
 public:
  /// Seconds of game time.
  float durationThreshold = 1;
  Event<> onLongPress;
  bool isPointerDown = false;
  /// It has fired for the present press.
  bool longPressTriggered = false;
  /// Game time of the press.
  double timePressStarted = 0;

  void Describe(Fields& fields) override;
  void Update() override;
  void OnDisable() override { isPointerDown = false; }
  void OnPointerDown(const PointerEvent&) override;
  void OnPointerUp(const PointerEvent&) override { isPointerDown = false; }
  void OnPointerExit(const PointerEvent&) override { isPointerDown = false; }
};

}  // namespace df
