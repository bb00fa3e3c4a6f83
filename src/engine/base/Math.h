#pragma once

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <limits>
#include <numbers>

namespace df {

// x points right and y up. z is depth: smaller is nearer. A Vec3 converts to a Vec2 by dropping z.
using Vec2 = glm::vec2;
using Vec3 = glm::vec3;

inline constexpr float kPi = std::numbers::pi_v<float>;
inline constexpr float kDegToRad = kPi / 180;
inline constexpr float kRadToDeg = 180 / kPi;

/// Red, green, blue and opacity, each nominally from 0 to 1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
    return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
  }
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

  bool operator==(const Color&) const = default;
  constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr Color operator*(float k) const { return {r * k, g * k, b * k, a * k}; }
};

/// An axis-aligned box; its edges belong to it.
struct Bounds {
  Vec2 min, max;

  static Bounds Around(Vec2 center, Vec2 size) { return {center - size / 2.f, center + size / 2.f}; }
  Vec2 size() const { return max - min; }
  Vec2 center() const { return (min + max) / 2.f; }
  bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  bool Overlaps(const Bounds& o) const {
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
  }
  bool operator==(const Bounds&) const = default;
};

/// The unit vector at an angle in degrees, counter-clockwise from +x.
inline Vec2 DirectionOf(float degrees) {
  return {std::cos(degrees * kDegToRad), std::sin(degrees * kDegToRad)};
}

/// The angle of a vector in degrees, from -180 to 180.
inline float AngleOf(Vec2 v) {
  return std::atan2(v.y, v.x) * kRadToDeg;
}

/// Maps points of one plane to another: where the two unit vectors and the origin land.
struct Affine {
  Vec2 xAxis{1, 0}, yAxis{0, 1}, origin{0, 0};

  static Affine From(Vec2 position, float degrees, Vec2 scale) {
    const Vec2 turn = degrees == 0 ? Vec2(1, 0) : DirectionOf(degrees);
    return {turn * scale.x, Vec2(-turn.y, turn.x) * scale.y, position};
  }
  Vec2 ApplyToVector(Vec2 v) const { return xAxis * v.x + yAxis * v.y; }
  Vec2 Apply(Vec2 point) const { return origin + ApplyToVector(point); }
  /// The upright box around where the corners of `box` land.
  Bounds Apply(const Bounds& box) const {
    const Vec2 center = Apply(box.center()), half = box.size() / 2.f;
    const Vec2 reach = glm::abs(xAxis * half.x) + glm::abs(yAxis * half.y);
    return {center - reach, center + reach};
  }
  /// `inner` first, then this.
  Affine operator*(const Affine& inner) const {
    return {ApplyToVector(inner.xAxis), ApplyToVector(inner.yAxis), Apply(inner.origin)};
  }
  float determinant() const { return xAxis.x * yAxis.y - xAxis.y * yAxis.x; }
  /// A transform scaled to nothing has no inverse; only its move is undone.
  Affine Inverse() const {
    const float d = determinant();
    Affine inverse;
    if (std::abs(d) > 1e-12f) inverse = {Vec2(yAxis.y, -xAxis.y) / d, Vec2(-yAxis.x, xAxis.x) / d};
    inverse.origin = -inverse.ApplyToVector(origin);
    return inverse;
  }
  bool operator==(const Affine&) const = default;
};

inline float Clamp01(float value) {
  return std::clamp(value, 0.f, 1.f);
}

template <class T>
T LerpUnclamped(const T& from, const T& to, float t) {
  return from + (to - from) * t;
}

/// Never overshoots: `t` is clamped to 0..1.
template <class T>
T Lerp(const T& from, const T& to, float t) {
  return LerpUnclamped(from, to, Clamp01(t));
}

/// Equal but for float rounding.
inline bool Approximately(float a, float b) {
  return std::abs(a - b) <
         std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 8 * std::numeric_limits<float>::min());
}

/// The unit vector along `v`, or zero when `v` is too short to have a direction.
template <class V>
V Normalized(const V& v) {
  const float length = glm::length(v);
  return length > 1e-5f ? v / length : V(0);
}

inline bool IsFinite(Vec2 v) {
  return std::isfinite(v.x) && std::isfinite(v.y);
}

/// Cuts towards zero. Unlike a cast it is defined for every float: it saturates, and NaN gives 0.
inline int TruncateToInt(float value) {
  if (std::isnan(value)) return 0;
  return static_cast<int>(
      std::clamp<double>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
inline int FloorToInt(float value) {
  return TruncateToInt(std::floor(value));
}
inline int CeilToInt(float value) {
  return TruncateToInt(std::ceil(value));
}
/// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
inline int RoundToInt(float value) {
  return TruncateToInt(std::nearbyint(value));
}

}  // namespace df
