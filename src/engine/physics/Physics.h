#pragma once

#include <cstddef>
#include <limits>
#include <vector>

#include "engine/physics/Collider.h"

namespace df {

struct RaycastHit {
  Collider* collider;
  Vec2 point;
  /// Points out of the surface that was hit.
  Vec2 normal;
  float distance;
};

/// Questions about the colliders that are switched on, as they stand at this moment. They see triggers and
/// solids on every layer, give each collider once and at most `limit` of them, and log and ignore values that
/// are not finite.
namespace Physics {

inline constexpr std::size_t kNoLimit = std::numeric_limits<std::size_t>::max();
inline constexpr float kEndless = std::numeric_limits<float>::infinity();

/// Nearest first. A collider around the origin is hit at distance 0, with a normal against the ray.
std::vector<RaycastHit> RaycastAll(Vec2 origin, Vec2 direction, float distance = kEndless,
                                   std::size_t limit = kNoLimit);

std::vector<Collider*> OverlapPoint(Vec2 point, std::size_t limit = kNoLimit);
std::vector<Collider*> OverlapCircle(Vec2 center, float radius, std::size_t limit = kNoLimit);
std::vector<Collider*> OverlapBox(const Bounds& box, std::size_t limit = kNoLimit);
/// Leaves out `collider` itself.
std::vector<Collider*> OverlapCollider(const Collider& collider, std::size_t limit = kNoLimit);

/// Moves the bodies, pushes them out of solids and sends the contact events. The Engine calls it.
void Step();

}  // namespace Physics
}  // namespace df
