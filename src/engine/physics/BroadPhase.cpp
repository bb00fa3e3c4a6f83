#include "engine/physics/BroadPhase.h"

#include "engine/scene/Layers.h"
#include "engine/scene/Node.h"

namespace df {
namespace {

/// A longer move is a jump, and says nothing about where the piece goes next.
constexpr float kLongestStride = 32 / kUnitsPerMeter;

std::uint64_t KeyOf(const ColliderPiece& a, const ColliderPiece& b) {
  const auto [low, high] = std::minmax(a.serial, b.serial);
  return std::uint64_t{high} << 32 | low;
}

}  // namespace

bool ColliderPiece::CanMeet(const ColliderPiece& other) const {
  if (!(contactMask & other.layerBit) || collider == other.collider) return false;
  if (body || other.body) return body.get() != other.body.get();
  return trigger || other.trigger;
}

void BroadPhase::MarkStale(Collider& collider) {
  if (!std::exchange(collider._stale, true)) _stale.emplace_back(&collider);
}

void BroadPhase::Remove(Collider& collider) {
  for (const auto& piece : collider._pieces) {
    _tree.DestroyProxy(piece->proxy);
    _byProxy[piece->proxy] = nullptr;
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
  if (std::exchange(collider._refused, refused) != refused && refused) {
    Log::Error("the collider on {} is ignored: its size or offset is zero, negative or not finite",
               collider.node().Path());
  }

  if (_scratch.size() == collider._pieces.size()) {
    for (std::size_t i = 0; i < _scratch.size(); ++i) MovePiece(*collider._pieces[i], _scratch[i]);
  } else {
    Remove(collider);
    for (const auto& shape : _scratch) AddPiece(collider, shape);
  }

  const int layer = collider.node().layer();
  Body* body = collider.body();
  for (const auto& piece : collider._pieces) {
    const bool meetsOthers =
        piece->layerBit != 1u << layer || piece->trigger != collider.isTrigger() || piece->body != body;
    if (!meetsOthers) continue;
    piece->layerBit = 1u << layer;
    piece->contactMask = Layers::ContactMask(layer);
    piece->trigger = collider.isTrigger();
    piece->body = body;
    _tree.TouchProxy(piece->proxy);
  }
}

void BroadPhase::AddPiece(Collider& collider, const ConvexShape& shape) {
  auto piece = std::make_shared<ColliderPiece>(ColliderPiece{&collider, shape, ++_lastSerial});
  piece->proxy = _tree.CreateProxy(shape.box(), piece.get());
  if (std::ssize(_byProxy) <= piece->proxy) _byProxy.resize(piece->proxy + 1);
  _byProxy[piece->proxy] = piece;
  collider._pieces.push_back(std::move(piece));
}

void BroadPhase::MovePiece(ColliderPiece& piece, const ConvexShape& shape) {
  const b2Vec2 stride = shape.box().GetCenter() - piece.shape.box().GetCenter();
  piece.shape = shape;
  if (_tree.GetFatAABB(piece.proxy).Contains(shape.box())) return;
  _tree.MoveProxy(piece.proxy, shape.box(), stride.Length() < kLongestStride ? stride : b2Vec2(0, 0));
}

const std::vector<BroadPhase::Pair>& BroadPhase::UpdatePairs() {
  Refresh();
  std::erase_if(_pairs, [this](const Pair& pair) {
    const ColliderPiece &a = *pair.a, &b = *pair.b;
    if (a.collider && b.collider && _tree.TestOverlap(a.proxy, b.proxy) && a.CanMeet(b)) return false;
    _pairKeys.erase(KeyOf(a, b));
    return true;
  });
  _tree.UpdatePairs(this);
  return _pairs;
}

void BroadPhase::AddPair(void* first, void* second) {
  const auto& a = *static_cast<const ColliderPiece*>(first);
  const auto& b = *static_cast<const ColliderPiece*>(second);
  if (a.CanMeet(b) && _pairKeys.insert(KeyOf(a, b)).second)
    _pairs.push_back({_byProxy[a.proxy], _byProxy[b.proxy]});
}

}  // namespace df
