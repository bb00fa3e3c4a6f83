#pragma once

// Private to the engine.

#include <unordered_map>
#include <vector>

#include "engine/physics/BroadPhase.h"

namespace df {

/// The service that remembers which colliders touch, and tells their nodes when that begins, lasts and ends.
class Contacts {
 public:
  /// Tests the pairs and sends this step's events.
  void Update(BroadPhase& broadPhase);
  /// Sends the exits of a collider that is being switched off, while it still exists.
  void EndAllOf(const Collider& collider);

 private:
  enum class Phase { Enter, Stay, Exit };

  struct Contact {
    Handle<Collider> a, b;
    bool trigger;
    /// Leads `a` out of `b`.
    Vec2 normal{0};
    bool touching = false;
    /// Enter has been sent, so an exit is owed.
    bool announced = false;
    bool ended = false;
  };

  using Key = std::pair<std::uint64_t, std::uint64_t>;
  struct KeyHash {
    std::size_t operator()(const Key& key) const { return key.first * 0x9E3779B97F4A7C15 ^ key.second; }
  };

  static Key KeyOf(ObjectId a, ObjectId b) { return std::minmax({a.number(), b.number()}); }
  void Touch(const ColliderPiece& a, const ColliderPiece& b, Vec2 normal);
  static void End(Contact& contact);
  static void Send(const Contact& contact, Phase phase);
  static void SendTo(const Node& node, const Contact& contact, Phase phase, const Collision& view);

  /// Oldest first. Handlers may end contacts, but only Update adds or removes any.
  std::vector<Contact*> _order;
  std::unordered_map<Key, Contact, KeyHash> _byKey;
};

}  // namespace df
