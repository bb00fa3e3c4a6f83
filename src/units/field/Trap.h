#pragma once

#include "engine/scene/Component.h"

namespace df {

class GameUnit;

/// A surface that hurts. It only holds the numbers: whoever touches its node's collider applies them.
class Trap : public Component {
 public:
  void Describe(Fields& fields) override;
  void Awake() override;

  /// Deals the player's own damage, provided that this trap is meant for enemies alone.
  void Hit(GameUnit& target) const;

  /// Tells traps apart, so that each has its own pause between hits.
  int id = 0;
  int damage = 1;
  bool hitPlayer = true;
  bool hitEnemy = false;
  bool fromPlayer = false;
  /// Seconds between two hits on one victim.
  float damageTerm = 1;
  /// With `fromPlayer`, the share of the player's damage that a hit deals.
  float damageRatio = 1;
};

}  // namespace df
