/*
 * Turns a scroll value and the share in view into the handle's anchors, and pointer positions back
 * into a value. Show stores both and fires no event, so only the player's moves raise
 * onValueChanged.
 */
#include "engine/ui/ScrollBar.h"

#include "engine/scene/Fields.h"

namespace df {
namespace {

constexpr float kShortestHandle = 0.1f;

}  // namespace

void ScrollBar::Describe(Fields& fields) {
  fields("handle", handle);
  fields("vertical", vertical);
  fields("autoHide", autoHide);
  fields("onValueChanged", onValueChanged);
}

float ScrollBar::handleLength() const {
  return std::max(_share, kShortestHandle);
}

void ScrollBar::Show(float value, float share) {
  _value = Clamp01(value);
  _share = Clamp01(share);
  if (!handle) return;
  Vec2 min(0), max(1);
  min[axis()] = handleStart();
  max[axis()] = handleStart() + handleLength();
  handle->SetAnchors(min, max);
}

void ScrollBar::Restyle(UiStyle& style) const {
  if (hidden()) style.tint.a = 0;
}

float ScrollBar::PointerPlace(const PointerEvent& event) const {
  const Bounds track = rect().localBounds();
  return (event.PositionIn(node()) - track.min)[axis()] / std::max(track.size()[axis()], 1.f);
}

// A press beside the handle brings the handle's middle there.
void ScrollBar::OnPointerDown(const PointerEvent& event) {
  _grip = PointerPlace(event) - handleStart();
  if (_grip >= 0 && _grip <= handleLength()) return;
  _grip = handleLength() / 2;
  OnDrag(event);
}

void ScrollBar::OnDrag(const PointerEvent& event) {
  if (_share >= 1) return;
  // This inverts handleStart; a share below 1 keeps the divisor above 0. With share 0.2 and value
  // 0, a press at 0.5 sets the grip to 0.1 and gives 0.4 / 0.8 = 0.5, so the handle spans 0.4 to
  // 0.6.
  Show((PointerPlace(event) - _grip) / (1 - handleLength()), _share);
  onValueChanged(_value);
}

}  // namespace df
