/*
 * Times a press by polling: the press stores its time, and `Update` fires past the threshold
 * unless a release, exit or disabling came first.
 */
#include "core/controls/LongPressButton.h"

#include "engine/base/Time.h"
#include "engine/scene/Fields.h"

namespace df {

void LongPressButton::Describe(Fields& fields) {
  fields("durationThreshold", durationThreshold);
  fields("onLongPress", onLongPress);
}

void LongPressButton::OnPointerDown(const PointerEvent&) {
  timePressStarted = Time::now();
  isPointerDown = true;
  longPressTriggered = false;
}

void LongPressButton::Update() {
  if (!isPointerDown || longPressTriggered || Time::now() - timePressStarted <= durationThreshold) return;
  // Keeps later frames of the same press from firing again.
  longPressTriggered = true;
  onLongPress();
}

}  // namespace df
