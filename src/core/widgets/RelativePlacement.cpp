/*
 * Places or sizes a rectangle from another one's position and size. The followers share Reload,
 * which runs in the layout pass and calls the subclass's Follow only when there is a target.
 * UICirclePosition stands apart: it recomputes when a setter or UpdatePosition is called, so a
 * circle that moves later does not take it along.
 */
#include "core/widgets/RelativePlacement.h"

#include "engine/scene/Fields.h"

namespace df {
namespace {

/// `wanted` on the chosen axes and `own` on the others.
Vec2 OnAxes(bool x, bool y, Vec2 wanted, Vec2 own) {
  return {x ? wanted.x : own.x, y ? wanted.y : own.y};
}

}  // namespace

void RectFollower::Describe(Fields& fields) {
  fields("target", target);
}

void RectFollower::Reload() {
  // The Follow methods dereference the target without a test of their own, so this check has to
  // stay ahead of them.
  if (target) Follow();
}

void Padding::Describe(Fields& fields) {
  RectFollower::Describe(fields);
  fields("padding", padding);
  fields("xPadding", xPadding);
  fields("yPadding", yPadding);
}

void Padding::Follow() {
  // On one axis, a target at 100 with size 50 and a padding of 10 gives 160. An axis that is
  // switched off keeps its present position.
  const Vec2 beyond = target->anchoredPosition() + target->sizeDelta() + padding;
  rect().SetAnchoredPosition(OnAxes(xPadding, yPadding, beyond, rect().anchoredPosition()));
}

void Border::Describe(Fields& fields) {
  RectFollower::Describe(fields);
  fields("border", border);
  fields("xBorder", xBorder);
  fields("yBorder", yBorder);
}

void Border::Follow() {
  // A target of 200x80 with a border of (20, 10) gives 220x90. The border is added once per axis,
  // not once per side.
  rect().SetSizeDelta(OnAxes(xBorder, yBorder, target->sizeDelta() + border, rect().sizeDelta()));
}

void DistanceOf::Describe(Fields& fields) {
  RectFollower::Describe(fields);
  fields("distance", distance);
  fields("containWidth", containWidth);
  fields("containHeight", containHeight);
}

void DistanceOf::Follow() {
  // An axis that is switched off counts as 0 here, not as its present value: a 60x30 rectangle
  // with only containWidth adds (60, 0).
  const Vec2 ownSize = OnAxes(containWidth, containHeight, rect().sizeDelta(), Vec2(0));
  rect().SetAnchoredPosition(target->anchoredPosition() + ownSize + distance);
}

void UICirclePosition::Describe(Fields& fields) {
  fields("circleFrom", circleFrom);
  fields("distance", distance);
  fields("angle", angle);
  fields("offset", offset);
}

void UICirclePosition::SetDistance(float value) {
  distance = value;
  UpdatePosition();
}

void UICirclePosition::SetAngle(float value) {
  angle = value;
  UpdatePosition();
}

void UICirclePosition::SetOffset(Vec2 value) {
  offset = value;
  UpdatePosition();
}

void UICirclePosition::UpdatePosition() {
  // With the other rectangle at (10, 20), angle 90, distance 50 and offset (0, 5), the result is
  // (10, 75).
  rect().SetAnchoredPosition(circleFrom->anchoredPosition() + DirectionOf(angle) * distance + offset);
}

}  // namespace df
