/*
 * Builds circles and boxes as Box2D shapes already placed in the world, and answers overlap,
 * containment and ray questions about them. Lengths are divided by kUnitsPerMeter on the way in
 * and depths multiplied by it on the way out, while normals and ray fractions need no scaling.
 * Soundness is settled once, during construction; the queries do not test it.
 */
#include "engine/physics/ConvexShape.h"

#include <box2d/b2_collision.h>

#include <array>

namespace df {
namespace {

constexpr float kSmallestExtent = 0.01f;
constexpr float kWorldLimit = 1e6f;

// Shapes hold world coordinates, so Box2D never has to move them.
const b2Transform kInPlace(b2Vec2(0, 0), b2Rot(0));

// Comparisons with NaN are false, so a coordinate that is not a number is refused like one too far
// away.
bool IsInWorld(Vec2 point) {
  return std::abs(point.x) < kWorldLimit && std::abs(point.y) < kWorldLimit;
}

}  // namespace

template <class Shape>
ConvexShape::ConvexShape(const Shape& shape, bool sound) : _shape(shape) {
  shape.ComputeAABB(&_box, kInPlace, 0);
  _sound = sound && IsInWorld(FromMeters(_box.lowerBound)) && IsInWorld(FromMeters(_box.upperBound));
}

ConvexShape ConvexShape::Circle(Vec2 center, float radius) {
  b2CircleShape circle;
  circle.m_p = ToMeters(center);
  circle.m_radius = radius / kUnitsPerMeter;
  return {circle, radius >= kSmallestExtent};
}

// Filled in by hand: b2PolygonShape::Set aborts on a degenerate outline.
ConvexShape ConvexShape::Box(const Bounds& box, const Affine& toWorld) {
  std::array corners{toWorld.Apply(box.min), toWorld.Apply({box.max.x, box.min.y}), toWorld.Apply(box.max),
                     toWorld.Apply({box.min.x, box.max.y})};
  // A mirroring transform turns the corners clockwise, but Box2D wants them counterclockwise, and
  // the normals below point outwards only in that order: a bottom edge of (32, 0) gives (0, -1).
  if (toWorld.determinant() < 0) std::ranges::reverse(corners);

  b2PolygonShape polygon;
  polygon.m_radius = 0;
  polygon.m_count = corners.size();
  polygon.m_centroid = ToMeters(toWorld.Apply(box.center()));
  bool sound = box.min.x < box.max.x && box.min.y < box.max.y && toWorld.determinant() != 0;
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const Vec2 edge = corners[(i + 1) % corners.size()] - corners[i];
    const float length = glm::length(edge);
    sound = sound && length >= kSmallestExtent;
    polygon.m_vertices[i] = ToMeters(corners[i]);
    // Once an edge is too short, the remaining normals stay zero, which also avoids dividing by a
    // length of 0.
    polygon.m_normals[i] = sound ? b2Vec2(edge.y / length, -edge.x / length) : b2Vec2(0, 0);
  }
  return {polygon, sound};
}

const b2Shape& ConvexShape::shape() const {
  return std::visit([](const b2Shape& shape) -> const b2Shape& { return shape; }, _shape);
}

bool ConvexShape::Contains(Vec2 point) const {
  return shape().TestPoint(kInPlace, ToMeters(point));
}

std::optional<Penetration> ConvexShape::Collide(const ConvexShape& other) const {
  if (!b2TestOverlap(_box, other._box)) return std::nullopt;
  const auto* circle = std::get_if<b2CircleShape>(&_shape);
  const auto* otherCircle = std::get_if<b2CircleShape>(&other._shape);
  // Box2D's mixed test takes the polygon first and the circle second, so a polygon asked about a
  // circle lets the circle answer and flips the normal. This recurses once at most, as the circle
  // then takes another branch.
  if (!circle && otherCircle) {
    auto reverse = other.Collide(*this);
    if (reverse) reverse->normal = -reverse->normal;
    return reverse;
  }

  b2Manifold manifold;
  const auto* otherPolygon = std::get_if<b2PolygonShape>(&other._shape);
  // The other shape goes first in each call because Box2D's normal points from the first shape to
  // the second, which is this one's way out. The radii passed to Initialize must follow the same
  // order.
  if (otherCircle) {
    b2CollideCircles(&manifold, otherCircle, kInPlace, circle, kInPlace);
  } else if (circle) {
    b2CollidePolygonAndCircle(&manifold, otherPolygon, kInPlace, circle, kInPlace);
  } else {
    b2CollidePolygons(&manifold, otherPolygon, kInPlace, &std::get<b2PolygonShape>(_shape), kInPlace);
  }
  if (manifold.pointCount == 0) return std::nullopt;

  b2WorldManifold world;
  world.Initialize(&manifold, kInPlace, other.shape().m_radius, kInPlace, shape().m_radius);
  // Overlap counts as negative separation, so the smallest value is the deepest point: -0.25
  // becomes a depth of 8 world units.
  const float separation = *std::min_element(world.separations, world.separations + manifold.pointCount);
  return Penetration{{world.normal.x, world.normal.y}, -separation * kUnitsPerMeter};
}

std::optional<ConvexShape::Crossing> ConvexShape::Cross(Vec2 from, Vec2 to) const {
  b2RayCastOutput output;
  if (!shape().RayCast(&output, {ToMeters(from), ToMeters(to), 1}, kInPlace, 0)) return std::nullopt;
  return Crossing{output.fraction, {output.normal.x, output.normal.y}};
}

}  // namespace df
