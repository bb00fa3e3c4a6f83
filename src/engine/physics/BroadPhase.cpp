/*
 * Keeps lists of collider pieces that are close enough to touch, using one Box2D tree per layer.
 * Changed colliders wait in a list until a query or a request for pairs refreshes them, which
 * moves their pieces or builds new ones. A piece looks for neighbours only when it is new or
 * leaves its enlarged box, and the pairs found then persist until those boxes part or a piece is
 * taken out.
 */
#include "engine/physics/BroadPhase.h"

#include "engine/scene/Node.h"

namespace df {
namespace {

/// A longer move is a jump, and says nothing about where the piece goes next.
constexpr float kLongestStride = 32 / kUnitsPerMeter;
/// Box2D leaves room for four more moves like the last. Shots fly straight, so it pays to leave more.
constexpr float kForesight = 4;

// The same key whichever piece comes first: serials 7 and 3 give 7 in the upper half and 3 in the
// lower.
std::uint64_t KeyOf(const ColliderPiece& a, const ColliderPiece& b) {
  const auto [low, high] = std::minmax(a.serial, b.serial);
  return std::uint64_t{high} << 32 | low;
}

/// Whether two pieces on layers that touch can have a contact.
bool CanMeet(const ColliderPiece& a, const ColliderPiece& b) {
  if (a.collider == b.collider) return false;
  // Parts of one body never meet. Without any body, two solids have nobody to push, so only
  // triggers matter.
  if (a.body || b.body) return a.body.get() != b.body.get();
  return a.trigger || b.trigger;
}

bool StillDescribes(const ColliderPiece& piece, const Collider& collider) {
  const Body* body = collider.body();
  return piece.layer == collider.node().layer() && piece.trigger == collider.isTrigger() &&
         piece.body.id() == (body ? body->objectId() : ObjectId());
}

}  // namespace

ColliderPiece::ColliderPiece(Collider& owner, const ConvexShape& shape, std::uint32_t serial)
    : collider(&owner),
      shape(shape),
      body(owner.body()),
      serial(serial),
      layer(owner.node().layer()),
      trigger(owner.isTrigger()) {}

void BroadPhase::MarkStale(Collider& collider) {
  if (!std::exchange(collider._stale, true)) _stale.emplace_back(&collider);
}

void BroadPhase::Remove(Collider& collider) {
  for (const auto& piece : collider._pieces) {
    _trees[piece->layer].DestroyProxy(piece->proxy);
    // Pairs still share ownership of the piece; the null tells Current to drop them.
    piece->collider = nullptr;
  }
  collider._pieces.clear();
}

void BroadPhase::Refresh() {
  for (Collider* collider : _stale) {
    if (!collider) continue;
    collider->_stale = false;
    if (collider->isActiveAndEnabled()) Refresh(*collider);
  }
  _stale.clear();
}

void BroadPhase::Refresh(Collider& collider) {
  const bool refused = !collider.CollectShapes(_scratch);
  // Reports only the change to refused, not each refresh while the fault lasts.
  if (std::exchange(collider._refused, refused) != refused && refused) {
    Log::Error("the collider on {} is ignored: its size is not positive, or its offset not finite",
               collider.node().Path());
  }

  const auto& pieces = collider._pieces;
  // Keeping the pieces keeps their serials and pairs. The first speaks for all, since they are
  // created together from the same collider.
  if (!pieces.empty() && pieces.size() == _scratch.size() && StillDescribes(*pieces.front(), collider)) {
    for (std::size_t i = 0; i < pieces.size(); ++i) MovePiece(*pieces[i], _scratch[i]);
  } else {
    Remove(collider);
    for (const auto& shape : _scratch) AddPiece(collider, shape);
  }
}

void BroadPhase::AddPiece(Collider& collider, const ConvexShape& shape) {
  auto& piece =
      *collider._pieces.emplace_back(std::make_shared<ColliderPiece>(collider, shape, ++_lastSerial));
  piece.proxy = _trees[piece.layer].CreateProxy(shape.box(), &piece);
  _usedLayers |= 1u << piece.layer;
  FindNeighbours(piece);
}

void BroadPhase::MovePiece(ColliderPiece& piece, const ConvexShape& shape) {
  // Has to be measured before the old shape is overwritten.
  const b2Vec2 stride = shape.box().GetCenter() - piece.shape.box().GetCenter();
  piece.shape = shape;
  if (piece.reach.Contains(shape.box())) return;
  // Box2D multiplies the stride by four itself, so a short one is extended by 16 strides in all.
  _trees[piece.layer].MoveProxy(piece.proxy, shape.box(),
                                (stride.Length() < kLongestStride ? kForesight : 0) * stride);
  FindNeighbours(piece);
}

void BroadPhase::FindNeighbours(ColliderPiece& piece) {
  piece.reach = _trees[piece.layer].GetFatAABB(piece.proxy);
  const auto pairWith = [&](ColliderPiece& other) {
    // The piece also finds itself here, which CanMeet rejects. The key is stored only after that
    // test, so it stands for a listed pair, and a pair found from both sides is listed once.
    if (!CanMeet(piece, other) || !_pairKeys.insert(KeyOf(piece, other)).second) return;
    auto& pairs = piece.trigger || other.trigger ? _triggerPairs : _solidPairs;
    pairs.push_back({piece.shared_from_this(), other.shared_from_this()});
  };
  Search(Layers::ContactMask(piece.layer), pairWith,
         [&](auto& walk) { walk.tree.Query(&walk, piece.reach); });
}

const std::vector<BroadPhase::Pair>& BroadPhase::Current(std::vector<Pair>& pairs) {
  // Must come first, as it can add to the very list that is filtered next.
  Refresh();
  std::erase_if(pairs, [this](const Pair& pair) {
    const ColliderPiece &a = *pair.a, &b = *pair.b;
    if (a.collider && b.collider && b2TestOverlap(a.reach, b.reach)) return false;
    // Forgetting the key lets the two be paired again when they come back together.
    _pairKeys.erase(KeyOf(a, b));
    return true;
  });
  return pairs;
}

}  // namespace df
