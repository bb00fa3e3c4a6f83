#pragma once

#include "ai/BaseAI.h"
#include "engine/scene/Component.h"

namespace df {

/// The senses and legs of a behaviour as a component, for an enemy that is steered from outside.
class Agent : public Component, public Temperament {
 public:
  void Init(EnemyUnit& unit);

  void FindTarget();
  /// A hit by the player makes him the target of this enemy and of those around it.
  void HandleDamaged(GameUnit* from);
  virtual void HandleDie() {}
  virtual void HandleTargetSelected() {}

  void FlipToTarget();
  void Move();
  void MoveTo(Vec2 goal);
  void MoveToTarget();
  void RandomMoveToAvailable(float distance);
  /// A free point in a box of that size around the enemy; the origin when none is found.
  Vec2 FindRandomPosition(float xRange, float yRange) const;

  Handle<EnemyUnit> me;

 private:
  void TargetPlayer();
};

}  // namespace df
