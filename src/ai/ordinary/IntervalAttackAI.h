#pragma once

#include <vector>

#include "ai/BaseAI.h"

namespace df {

class Node;

/// Stands, fires a fan of shots, steps aside and waits.
class IntervalAttackAI : public BaseAI {
 public:
  explicit IntervalAttackAI(EnemyUnit& unit);
  void Begin() override;
  void HandleEvent(const std::string& eventName) override;
  void HandleTargetSelected() override;
  void Clear() override;

 protected:
  void OnActionStart(AIAction action) override;
  void OnActionEnd(AIAction action) override;

 private:
  void ShootFan();
  void OnArrowComplete(Vec2 position);

  int _arrowCount;
  /// The spread of the whole fan, in degrees.
  float _arrowAngle;
  bool _arrowDirectionToTarget;
  float _attackInterval;
  /// Seconds; with 0 or less it never moves.
  float _moveAfterShoot;
  float _afterMoveIdleTime;
  float _moveDistance;
  /// From noticing the player to the first attack.
  float _initialIdleTime;
  /// What its shots have left on the floor.
  std::vector<Handle<Node>> _objects;
};

/// A shooter that vanishes, and strikes from a random spot in the middle of the map.
class AssassinAI : public IntervalAttackAI {
 public:
  using IntervalAttackAI::IntervalAttackAI;
  void Begin() override;

 protected:
  void OnActionStart(AIAction action) override;
  void OnActionEnd(AIAction action) override;

 private:
  void Ambush();
};

}  // namespace df
