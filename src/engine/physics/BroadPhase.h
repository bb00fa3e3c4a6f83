#pragma once

// Private to the engine.

#include <box2d/b2_broad_phase.h>

#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConvexShape.h"

namespace df {

/// One convex part of a running collider, with what is needed to pair it.
struct ColliderPiece {
  /// Null once the piece has been taken out.
  Collider* collider;
  ConvexShape shape;
  /// Never used again, unlike `proxy`.
  std::uint32_t serial;
  int proxy;
  Handle<Body> body;
  std::uint32_t layerBit = 0;
  std::uint32_t contactMask = 0;
  bool trigger = false;

  /// Whether layers and bodies allow a contact between the two.
  bool CanMeet(const ColliderPiece& other) const;
};

/// The service that knows where the running colliders are. Changes are noted as they happen and taken in just
/// before the next question, so a collider that stands still costs nothing.
class BroadPhase {
 public:
  /// Two pieces close enough to be worth testing.
  struct Pair {
    std::shared_ptr<ColliderPiece> a, b;
  };

  void MarkStale(Collider& collider);
  void Remove(Collider& collider);

  /// In an order that depends only on what has happened in the scene.
  const std::vector<Pair>& UpdatePairs();

  /// Calls `visit` for each piece that may reach into the box, until it answers false.
  template <class Visitor>
  void Query(const b2AABB& box, Visitor visit) {
    Refresh();
    Walk<Visitor> walk{*this, visit};
    _tree.Query(&walk, box);
  }

  /// Calls `visit` for each piece that the segment may cross, until it answers false. It must have a length.
  template <class Visitor>
  void QueryAlong(Vec2 from, Vec2 to, Visitor visit) {
    Refresh();
    Walk<Visitor> walk{*this, visit};
    _tree.RayCast(&walk, {ToMeters(from), ToMeters(to), 1});
  }

 private:
  friend class ::b2BroadPhase;

  template <class Visitor>
  struct Walk {
    BroadPhase& owner;
    Visitor& visit;

    bool QueryCallback(int proxy) {
      return visit(*static_cast<const ColliderPiece*>(owner._tree.GetUserData(proxy)));
    }
    float RayCastCallback(const b2RayCastInput& ray, int proxy) {
      return QueryCallback(proxy) ? ray.maxFraction : 0;
    }
  };

  void Refresh();
  void Refresh(Collider& collider);
  void AddPiece(Collider& collider, const ConvexShape& shape);
  void MovePiece(ColliderPiece& piece, const ConvexShape& shape);
  void AddPair(void* first, void* second);

  b2BroadPhase _tree;
  std::vector<std::shared_ptr<ColliderPiece>> _byProxy;
  std::vector<Handle<Collider>> _stale;
  std::vector<Pair> _pairs;
  std::unordered_set<std::uint64_t> _pairKeys;
  std::vector<ConvexShape> _scratch;
  std::uint32_t _lastSerial = 0;
};

}  // namespace df
