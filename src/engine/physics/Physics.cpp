/*
 * Answers ray and overlap questions about colliders and runs the physics step. The broad phase
 * narrows the candidates by bounding box, then ConvexShape decides piece by piece, and the results
 * are reduced to one entry for each collider. Step moves the bodies before it updates the
 * contacts, so the events describe where things ended up.
 */
#include "engine/physics/Physics.h"

#include <span>

#include "engine/base/Service.h"
#include "engine/physics/BodyMover.h"
#include "engine/physics/Contacts.h"

namespace df::Physics {
namespace {

/// What an endless ray is cut to; it crosses any map.
constexpr float kLongestRay = 16384;
constexpr float kShortestRay = 0.01f;

bool Accept(bool valid, std::string_view query) {
  if (!valid) Log::Error("Physics::{} refused a place or size that is empty or not finite", query);
  return valid;
}

/// Adds the colliders with a piece in `box` that passes `test`, until there are `limit`.
template <class Test>
void Gather(const b2AABB& box, std::size_t limit, std::vector<Collider*>& found, Test test) {
  Service<BroadPhase>().Query(box, [&](const ColliderPiece& piece) {
    // Once the limit is reached, further pieces are skipped, though the query itself runs on. The
    // count also covers what earlier calls put into the same list, so several shapes share one
    // limit and repeat no collider.
    if (found.size() >= limit || std::ranges::count(found, piece.collider) > 0) return;
    if (test(piece)) found.push_back(piece.collider);
  });
}

std::vector<Collider*> Overlap(std::span<const ConvexShape> shapes, std::size_t limit,
                               const Collider* except = nullptr) {
  std::vector<Collider*> found;
  for (const auto& shape : shapes) {
    Gather(shape.box(), limit, found, [&](const ColliderPiece& piece) {
      return piece.collider != except && shape.Collide(piece.shape);
    });
  }
  return found;
}

std::vector<Collider*> Overlap(const ConvexShape& shape, std::size_t limit, std::string_view query) {
  return Accept(shape.isSound(), query) ? Overlap({&shape, 1}, limit) : std::vector<Collider*>();
}

void KeepNearestOfEach(std::vector<RaycastHit>& hits) {
  // After sorting, the first hit of a collider is its nearest: A at 5, B at 3 and A at 2 become A
  // at 2, B at 3.
  std::ranges::stable_sort(hits, {}, &RaycastHit::distance);
  std::vector<RaycastHit> nearest;
  for (const auto& hit : hits) {
    if (std::ranges::count(nearest, hit.collider, &RaycastHit::collider) == 0) nearest.push_back(hit);
  }
  hits = std::move(nearest);
}

}  // namespace

std::vector<RaycastHit> RaycastAll(Vec2 origin, Vec2 direction, float distance, std::size_t limit) {
  // An infinite distance is welcome and gets cut below, but std::min would pass NaN on.
  if (!Accept(IsFinite(origin) && IsFinite(direction) && !std::isnan(distance), "RaycastAll")) return {};
  direction = Normalized(direction);
  distance = std::min(distance, kLongestRay);
  const Vec2 end = origin + direction * distance;
  // The second test catches rays whose end rounds back to the origin: near 1e9 neighbouring floats
  // lie 64 apart, so adding 1 changes nothing.
  if (distance < kShortestRay || glm::distance(origin, end) < kShortestRay) return {};

  std::vector<RaycastHit> hits;
  Service<BroadPhase>().QueryAlong(origin, end, [&](const ColliderPiece& piece) {
    // Cross returns nothing both for a miss and for a start inside the shape; Contains tells the
    // two apart.
    if (const auto crossing = piece.shape.Cross(origin, end)) {
      const float along = crossing->fraction * distance;
      hits.push_back({piece.collider, origin + direction * along, crossing->normal, along});
    } else if (piece.shape.Contains(origin)) {
      hits.push_back({piece.collider, origin, -direction, 0});
    }
  });
  KeepNearestOfEach(hits);
  // Cutting waits until the hits are sorted, since the limit would otherwise keep whichever were
  // found first.
  if (hits.size() > limit) hits.resize(limit);
  return hits;
}

std::vector<Collider*> OverlapPoint(Vec2 point, std::size_t limit) {
  std::vector<Collider*> found;
  if (!Accept(IsFinite(point), "OverlapPoint")) return found;
  // The query box has no extent, and like the other boxes it is in meters.
  Gather({ToMeters(point), ToMeters(point)}, limit, found,
         [point](const ColliderPiece& piece) { return piece.shape.Contains(point); });
  return found;
}

std::vector<Collider*> OverlapCircle(Vec2 center, float radius, std::size_t limit) {
  return Overlap(ConvexShape::Circle(center, radius), limit, "OverlapCircle");
}

std::vector<Collider*> OverlapBox(const Bounds& box, std::size_t limit) {
  return Overlap(ConvexShape::Box(box), limit, "OverlapBox");
}

std::vector<Collider*> OverlapCollider(const Collider& collider, std::size_t limit) {
  return Overlap(collider.WorldShapes(), limit, &collider);
}

void Step() {
  Service<BodyMover>().Step();
  Service<Contacts>().Update(Service<BroadPhase>());
}

}  // namespace df::Physics
