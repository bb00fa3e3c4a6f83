/*
 * Each component here writes one part of its node's transform. Most do so every frame,
 * RandomRotation once on waking, and CirclePosition only through its setters or UpdatePosition.
 */
#include "core/placement/Followers.h"

#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/scene/Fields.h"

namespace df {

void AutoPosition::Describe(Fields& fields) {
  fields("target", target);
}

void AutoPosition::Update() {
  if (target) node().SetWorldPosition(target->worldPosition());
}

void AutoRotate::Describe(Fields& fields) {
  fields("speed", speed);
}

void AutoRotate::Update() {
  // The remainder keeps the angle from growing without end: at speed 600, a frame of 0.1 seconds
  // takes 350 to 410, which is stored as 50.
  node().SetRotation(std::fmod(node().rotation() + speed * Time::delta(), 360.f));
}

void RandomRotation::Awake() {
  node().SetRotation(static_cast<float>(Random::Range(0, 360)));
}

void CopyScale::Describe(Fields& fields) {
  fields("baseTarget", baseTarget);
}

void CopyScale::Update() {
  if (baseTarget) node().SetScale(baseTarget->scale());
}

void CirclePosition::Describe(Fields& fields) {
  fields("circleFrom", circleFrom);
  fields("distance", distance);
  fields("angle", angle);
  fields("offset", offset);
}

void CirclePosition::SetAngle(float degrees) {
  angle = degrees;
  UpdatePosition();
}

void CirclePosition::SetDistance(float value) {
  distance = value;
  UpdatePosition();
}

void CirclePosition::SetOffset(Vec2 value) {
  offset = value;
  UpdatePosition();
}

void CirclePosition::UpdatePosition() {
  // Reads and writes local positions, so the circle is centred on the other node only if both
  // parents' frames agree.
  node().SetPosition(circleFrom->position() + Vec3(DirectionOf(angle) * distance + offset, 0));
}

}  // namespace df
