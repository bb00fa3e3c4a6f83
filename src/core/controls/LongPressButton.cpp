#include "core/controls/LongPressButton.h"

#include "engine/base/Time.h"
#include "engine/scene/Fields.h"

namespace df {

void LongPressButton::Describe(Fields& fields) {
  fields("durationThreshold", durationThreshold);
  fields("onLongPress", onLongPress);
}

void LongPressButton::OnPointerDown(const PointerEvent&) {
  _timePressStarted = Time::now();
  _isPointerDown = true;
  _longPressTriggered = false;
}

void LongPressButton::Update() {
  if (!_isPointerDown || _longPressTriggered || Time::now() - _timePressStarted <= durationThreshold) return;
  _longPressTriggered = true;
  onLongPress();
}

}  // namespace df
