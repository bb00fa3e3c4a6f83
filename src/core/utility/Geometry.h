#pragma once

#include "engine/base/Math.h"

// Angles are degrees, counter-clockwise from +x. Whatever aims is drawn facing -x.
namespace df::Utility {

inline Vec2 ToVector2(const Vec3& v) {
  return v;
}
inline Vec3 ToVector3(Vec2 v) {
  return {v, 0};
}
inline Vec3 SetX(const Vec3& v, float x) {
  return {x, v.y, v.z};
}
inline Vec3 SetY(const Vec3& v, float y) {
  return {v.x, y, v.z};
}
inline Vec3 SetZ(const Vec3& v, float z) {
  return {v.x, v.y, z};
}
inline Vec3 AddX(const Vec3& v, float x) {
  return SetX(v, v.x + x);
}
inline Vec3 AddY(const Vec3& v, float y) {
  return SetY(v, v.y + y);
}
inline Vec3 AddZ(const Vec3& v, float z) {
  return SetZ(v, v.z + z);
}

/// Depth is ignored.
inline float Distance(Vec2 a, Vec2 b) {
  return glm::distance(a, b);
}
inline Bounds ToRect(const Vec3& boxMin, const Vec3& boxSize) {
  return {boxMin, boxMin + boxSize};
}

/// The unit vector from one point towards the other; zero when they coincide.
inline Vec2 GetArrowVector(Vec2 from, Vec2 to) {
  return Normalized(to - from);
}

/// The turn that points an object at `from` towards `to`. It may exceed 360.
inline float GetArrowAngle(Vec2 from, Vec2 to) {
  const Vec2 backwards = GetArrowVector(to, from);
  return AngleOf(backwards) + (backwards.x < 0 ? 360.f : 0.f);
}

/// The turn that points an object along `direction`.
inline float GetAngle(Vec2 direction) {
  return AngleOf(-direction);
}

inline constexpr float kMoveSectorDegrees = 22.5f;

/// Rounds to the nearest of the sixteen directions.
inline float AdjustMoveAngle(float angle) {
  return std::nearbyint(angle / kMoveSectorDegrees) * kMoveSectorDegrees;
}

inline int GetMoveAngleIndex(float angle) {
  return TruncateToInt((angle < 0 ? angle + 360 : angle) / kMoveSectorDegrees);
}

}  // namespace df::Utility
