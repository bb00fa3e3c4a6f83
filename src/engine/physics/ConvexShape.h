#pragma once

// Private to the engine: this is where world units meet Box2D.

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_polygon_shape.h>

#include <optional>
#include <variant>

#include "engine/base/Math.h"

namespace df {

/// Box2D's margins are tuned for objects about one unit across, which here is a tile.
inline constexpr float kUnitsPerMeter = 32;

inline b2Vec2 ToMeters(Vec2 v) {
  return {v.x / kUnitsPerMeter, v.y / kUnitsPerMeter};
}
inline Vec2 FromMeters(b2Vec2 v) {
  return Vec2(v.x, v.y) * kUnitsPerMeter;
}

/// The shortest way out of an overlap.
struct Penetration {
  Vec2 normal;
  float depth;
};

/// A circle or a parallelogram, placed in the world.
class ConvexShape {
 public:
  struct Crossing {
    /// How far along the segment, from 0 to 1.
    float fraction;
    Vec2 normal;
  };

  static ConvexShape Circle(Vec2 center, float radius);
  static ConvexShape Box(const Bounds& box, const Affine& toWorld = {});

  /// False when it has no area or lies beyond any playable distance. Box2D must not be given such a shape.
  bool isSound() const { return _sound; }
  const b2AABB& box() const { return _box; }

  bool Contains(Vec2 point) const;
  /// How this shape gets out of `other`; nothing when they are apart.
  std::optional<Penetration> Collide(const ConvexShape& other) const;
  /// Where the segment enters the shape; nothing if it starts inside.
  std::optional<Crossing> Cross(Vec2 from, Vec2 to) const;

 private:
  template <class Shape>
  ConvexShape(const Shape& shape, bool sound);
  const b2Shape& shape() const;

  std::variant<b2CircleShape, b2PolygonShape> _shape;
  b2AABB _box;
  bool _sound;
};

}  // namespace df
