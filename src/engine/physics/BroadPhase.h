#pragma once

// Private to the engine.

#include <box2d/b2_dynamic_tree.h>

#include <array>
#include <bit>
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConvexShape.h"
#include "engine/scene/Layers.h"

namespace df {

/// One convex part of a running collider. It moves, but is replaced when its layer, body or kind changes.
struct ColliderPiece : std::enable_shared_from_this<ColliderPiece> {
  ColliderPiece(Collider& owner, const ConvexShape& shape, std::uint32_t serial);

  /// Null once the piece has been taken out.
  Collider* collider;
  ConvexShape shape;
  /// The box that the tree holds: the shape can move inside it without looking for new neighbours.
  b2AABB reach;
  Handle<Body> body;
  /// Never used again, unlike `proxy`.
  std::uint32_t serial;
  int proxy = b2_nullNode;
  int layer;
  bool trigger;
};

/// The service that knows where the running colliders are. Changes are noted as they happen and taken in just
/// before the next question, so a collider that stands still costs nothing. Each layer has a tree of its own,
/// so a swarm of shots never searches through itself.
class BroadPhase {
 public:
  /// Two pieces that may meet and are close enough to be worth testing.
  struct Pair {
    std::shared_ptr<ColliderPiece> a, b;
  };

  void MarkStale(Collider& collider);
  void Remove(Collider& collider);

  // Both come in an order that depends only on what has happened in the scene.
  const std::vector<Pair>& SolidPairs() { return Current(_solidPairs); }
  const std::vector<Pair>& TriggerPairs() { return Current(_triggerPairs); }

  /// Calls `visit` for each piece that may reach into the box.
  template <class Visitor>
  void Query(const b2AABB& box, Visitor visit) {
    Refresh();
    Search(_usedLayers, visit, [&](auto& walk) { walk.tree.Query(&walk, box); });
  }

  /// Calls `visit` for each piece that the segment may cross. It must have a length.
  template <class Visitor>
  void QueryAlong(Vec2 from, Vec2 to, Visitor visit) {
    Refresh();
    Search(_usedLayers, visit, [&](auto& walk) {
      walk.tree.RayCast(&walk, {ToMeters(from), ToMeters(to), 1});
    });
  }

 private:
  /// A visitor in the form that Box2D calls.
  template <class Visitor>
  struct Walk {
    const b2DynamicTree& tree;
    Visitor& visit;

    bool QueryCallback(int proxy) {
      visit(*static_cast<ColliderPiece*>(tree.GetUserData(proxy)));
      return true;
    }
    float RayCastCallback(const b2RayCastInput& ray, int proxy) {
      QueryCallback(proxy);
      return ray.maxFraction;
    }
  };

  template <class Visitor, class Start>
  void Search(std::uint32_t layers, Visitor visit, Start start) const {
    for (layers &= _usedLayers; layers != 0; layers &= layers - 1) {
      Walk<Visitor> walk{_trees[std::countr_zero(layers)], visit};
      start(walk);
    }
  }

  void Refresh();
  void Refresh(Collider& collider);
  void AddPiece(Collider& collider, const ConvexShape& shape);
  void MovePiece(ColliderPiece& piece, const ConvexShape& shape);
  void FindNeighbours(ColliderPiece& piece);
  const std::vector<Pair>& Current(std::vector<Pair>& pairs);

  std::array<b2DynamicTree, Layers::kMaxCount> _trees;
  std::uint32_t _usedLayers = 0;
  std::vector<Handle<Collider>> _stale;
  std::vector<Pair> _solidPairs, _triggerPairs;
  std::unordered_set<std::uint64_t> _pairKeys;
  std::vector<ConvexShape> _scratch;
  std::uint32_t _lastSerial = 0;
};

}  // namespace df
