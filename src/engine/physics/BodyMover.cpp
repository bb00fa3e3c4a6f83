#include "engine/physics/BodyMover.h"

#include <unordered_map>

#include "engine/base/Time.h"
#include "engine/scene/Node.h"

namespace df {
namespace {

/// Bodies are left this far inside what they lean on, so that the contact lasts instead of flickering.
constexpr float kRestingDepth = 0.05f;
/// A corner takes two rounds; the rest are for what a push runs into.
constexpr int kPushRounds = 4;

/// The strongest push that each body has been asked for.
///
/// Obeying only that one is what lets a body slide along a wall made of several boxes: the next box, barely
/// entered, would push it backwards, but is no longer touched once the body is out of the first.
class Pushes {
 public:
  void Ask(Body& body, Vec2 push) {
    const auto [place, isNew] = _places.try_emplace(&body, _pushes.size());
    if (isNew) _pushes.emplace_back(&body, push);
    Vec2& strongest = _pushes[place->second].second;
    if (glm::length(push) > glm::length(strongest)) strongest = push;
  }

  bool Apply() const {
    for (const auto& [body, push] : _pushes) body->MovePosition(Vec2(body->node().worldPosition()) + push);
    return !_pushes.empty();
  }

 private:
  std::vector<std::pair<Body*, Vec2>> _pushes;
  std::unordered_map<const Body*, std::size_t> _places;
};

bool Obstructs(const ColliderPiece& piece) {
  return !piece.body || !piece.body->kinematic;
}

bool GivesWay(const ColliderPiece& piece) {
  return piece.body && !piece.body->frozen;
}

/// The move that takes `piece` out of `other`, if it is further in than it may rest.
std::optional<Vec2> WayOut(const ColliderPiece& piece, const ColliderPiece& other) {
  const auto overlap = piece.shape.Collide(other.shape);
  if (!overlap || overlap->depth < 2 * kRestingDepth) return std::nullopt;
  return overlap->normal * (overlap->depth - kRestingDepth);
}

}  // namespace

void BodyMover::Step() {
  for (Body* body : _bodies) {
    if (body->frozen || body->velocity == Vec2(0)) continue;
    body->MovePosition(Vec2(body->node().worldPosition()) + body->velocity * Time::kStep);
  }

  // Walls have the last word, so a crowd cannot squeeze anyone into one.
  auto& broadPhase = Service<BroadPhase>();
  SeparateBodies(broadPhase.SolidPairs());
  for (int round = 0; round < kPushRounds; ++round) {
    if (!PushOutOfObstacles(broadPhase.SolidPairs())) break;
  }
}

void BodyMover::SeparateBodies(const std::vector<BroadPhase::Pair>& pairs) {
  Pushes pushes;
  for (const auto& [a, b] : pairs) {
    if (!Obstructs(*a) || !Obstructs(*b) || !GivesWay(*a) || !GivesWay(*b)) continue;
    if (const auto push = WayOut(*a, *b)) {
      pushes.Ask(*a->body, *push / 2.f);
      pushes.Ask(*b->body, -*push / 2.f);
    }
  }
  pushes.Apply();
}

bool BodyMover::PushOutOfObstacles(const std::vector<BroadPhase::Pair>& pairs) {
  Pushes pushes;
  for (const auto& [a, b] : pairs) {
    if (!Obstructs(*a) || !Obstructs(*b) || GivesWay(*a) == GivesWay(*b)) continue;
    const auto [mover, obstacle] = GivesWay(*a) ? std::pair(a.get(), b.get()) : std::pair(b.get(), a.get());
    if (const auto push = WayOut(*mover, *obstacle)) pushes.Ask(*mover->body, *push);
  }
  return pushes.Apply();
}

}  // namespace df
