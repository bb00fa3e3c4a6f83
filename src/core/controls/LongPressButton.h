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

  void Describe(Fields& fields) override;
  void Update() override;
  void OnDisable() override { _isPointerDown = false; }
  void OnPointerDown(const PointerEvent&) override;
  void OnPointerUp(const PointerEvent&) override { _isPointerDown = false; }
  void OnPointerExit(const PointerEvent&) override { _isPointerDown = false; }

 private:
  bool _isPointerDown = false;
  bool _longPressTriggered = false;
  double _timePressStarted = 0;
};

}  // namespace df
