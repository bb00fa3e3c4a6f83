#pragma once

#include "engine/base/Math.h"

namespace df {

class EnemyUnit;
class ResourceUnit;

/// A straight rush of the row's "RushDistance" at its "RushSpeed", aimed once before it begins. It stops
/// short of a wall by the row's "RushReach", how far a wide body reaches ahead of its feet.
class Dash {
 public:
  explicit Dash(const ResourceUnit& row);

  /// Stops the unit and turns it towards `point`.
  void Aim(EnemyUnit& unit, Vec2 point);
  /// The next dash goes at this speed instead.
  void SetSpeed(float speed) { _speed = speed; }
  void Begin() { _currentRushDistance = 0; }
  /// Moves the unit for one frame; true once the whole distance is covered. Against a block the unit stays
  /// where it is and the distance still counts, so every dash ends.
  bool Advance(EnemyUnit& unit);

 private:
  float _rushDistance;
  float _rushSpeed;
  float _reach;
  float _speed = _rushSpeed;
  Vec2 _direction{0};
  float _currentRushDistance = 0;
};

}  // namespace df
