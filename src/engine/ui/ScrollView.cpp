#include "engine/ui/ScrollView.h"

#include "engine/base/Time.h"
#include "engine/scene/Fields.h"

namespace df {
namespace {

/// The share of its speed that coasting content keeps from one frame to the next, within its ends and beyond
/// them.
constexpr float kCoastRetention = 0.965f;
constexpr float kOvershootRetention = 0.6f;
/// The share of the overshoot that springs back in a frame.
constexpr float kSpringBack = 0.2f;
constexpr float kRubberStiffness = 0.55f;
/// How quickly the speed follows the dragging pointer.
constexpr float kSpeedSmoothing = 0.3f;
constexpr float kRestSpeed = 5;
constexpr float kRestDistance = 0.1f;

/// How far content follows a pull beyond its end: ever less, and never the whole view.
float Rubber(float pull, float viewExtent) {
  return std::copysign(
      viewExtent * (1 - 1 / (std::abs(pull) * kRubberStiffness / std::max(viewExtent, 1.f) + 1)), pull);
}

}  // namespace

void ScrollView::Describe(Fields& fields) {
  fields("content", content);
  fields("viewport", viewport);
  fields("horizontal", horizontal);
  fields("vertical", vertical);
  fields("movement", movement);
  fields("inertia", inertia);
  fields("wheelStep", wheelStep);
  fields("horizontalBar", horizontalBar);
  fields("verticalBar", verticalBar);
  fields("onValueChanged", onValueChanged);
  fields.Operation("ScrollToTop", &ScrollView::ScrollToTop);
}

void ScrollView::Start() {
  for (const Axis axis : {kAxisX, kAxisY}) {
    if (ScrollBar* bar = axis == kAxisX ? horizontalBar : verticalBar) {
      bar->onValueChanged.Add(Owned([this, axis](float value) { SetNormalizedPosition(axis, value); }));
    }
  }
}

void ScrollView::OnDisable() {
  _drag.reset();
  StopMovement();
}

// Content smaller than the view rests where its pivot says: at the top when it hangs from the top.
ScrollView::Frame ScrollView::Measure() const {
  Frame frame{view().localBounds(), content->BoundsIn(&view().node())};
  const Vec2 lack = glm::max(-frame.slack(), Vec2(0));
  frame.content.min -= lack * content->pivot();
  frame.content.max += lack * (Vec2(1) - content->pivot());
  return frame;
}

Vec2 ScrollView::Overshoot(Vec2 shift) const {
  if (movement == Movement::Unrestricted) return Vec2(0);
  const Frame frame = Measure();
  const Vec2 low = glm::max(frame.content.min + shift - frame.view.min, Vec2(0));
  const Vec2 high = glm::min(frame.content.max + shift - frame.view.max, Vec2(0));
  return (low + high) * freeAxes();
}

void ScrollView::ShiftWithinEnds(Vec2 shift) {
  shift *= freeAxes();
  Shift(shift - Overshoot(shift));
  StopMovement();
}

Vec2 ScrollView::normalizedPosition() const {
  const Frame frame = Measure();
  return (frame.view.min - frame.content.min) / glm::max(frame.slack(), Vec2(1));
}

void ScrollView::SetNormalizedPosition(Axis axis, float value) {
  const Frame frame = Measure();
  Vec2 shift(0);
  shift[axis] = (frame.view.min - frame.content.min - frame.slack() * value)[axis];
  Shift(shift);
  velocity[axis] = 0;
}

void ScrollView::Reveal(const UiRect& item) {
  const Bounds shown = view().localBounds();
  const Bounds wanted = item.BoundsIn(&view().node());
  ShiftWithinEnds(glm::max(shown.min - wanted.min, Vec2(0)) + glm::min(shown.max - wanted.max, Vec2(0)));
}

void ScrollView::OnBeginDrag(const PointerEvent& event) {
  _lastPosition = content->anchoredPosition();
  _drag = Drag{event.pointerId, event.PositionIn(view().node()), _lastPosition};
}

void ScrollView::OnDrag(const PointerEvent& event) {
  if (!_drag || _drag->pointerId != event.pointerId) return;
  const Vec2 pull = event.PositionIn(view().node()) - _drag->pointerStart;
  Vec2 shift = (_drag->contentStart + pull - content->anchoredPosition()) * freeAxes();
  const Vec2 overshoot = Overshoot(shift);
  shift -= overshoot;
  if (movement == Movement::Elastic) {
    for (const Axis axis : {kAxisX, kAxisY}) shift[axis] += Rubber(overshoot[axis], view().size()[axis]);
  }
  Shift(shift);
}

void ScrollView::OnEndDrag(const PointerEvent& event) {
  if (_drag && _drag->pointerId == event.pointerId) _drag.reset();
}

// Most wheels turn only one way, so that way also moves a view that scrolls sideways.
void ScrollView::OnWheel(const PointerEvent& event) {
  const Vec2 notches = vertical ? event.wheel : Vec2(event.wheel.x - event.wheel.y, 0);
  ShiftWithinEnds(-notches * wheelStep);
}

void ScrollView::LateUpdate() {
  if (!content) return;
  if (_drag) {
    const Vec2 position = content->anchoredPosition();
    velocity =
        Lerp(velocity, (position - std::exchange(_lastPosition, position)) / Time::kStep, kSpeedSmoothing);
  } else {
    Coast();
  }
  Report();
}

void ScrollView::Coast() {
  if (!inertia || glm::length(velocity) < kRestSpeed) StopMovement();
  Vec2 shift = velocity * freeAxes() * Time::kStep;
  const Vec2 overshoot = Overshoot(shift);
  for (const Axis axis : {kAxisX, kAxisY}) {
    const float beyond = std::abs(overshoot[axis]);
    if (beyond < kRestDistance / 100) {  // Rounding in the transforms must not keep it creeping.
      velocity[axis] *= kCoastRetention;
      continue;
    }
    const bool springs = movement == Movement::Elastic && beyond > kRestDistance;
    shift[axis] -= overshoot[axis] * (springs ? kSpringBack : 1);
    velocity[axis] *= springs ? kOvershootRetention : 0;
  }
  if (shift != Vec2(0)) Shift(shift);
}

void ScrollView::Report() {
  const Frame frame = Measure();
  if (std::exchange(_reported, frame) == frame) return;
  const Vec2 position = normalizedPosition();
  for (const Axis axis : {kAxisX, kAxisY}) {
    const bool fits = frame.slack()[axis] < kRestDistance;
    if (ScrollBar* bar = axis == kAxisX ? horizontalBar : verticalBar) {
      bar->Show(position[axis], fits ? 1 : frame.view.size()[axis] / frame.content.size()[axis]);
    }
  }
  onValueChanged(position);
}

}  // namespace df
