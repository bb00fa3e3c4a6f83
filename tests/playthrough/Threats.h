#pragma once

#include <map>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Object.h"

namespace df {

class Cannon;
class EnemyUnit;
class Node;
class WarningArea;

/// What can hurt the player, and where it will be if it keeps its course.
class Threats {
 public:
  /// Takes a fresh look at the battle. Speeds come from comparing two looks.
  void Watch();
  /// How bad it is to stand at `feet` in `seconds` from now; 0 is safe, and about 1 a sure hit.
  float DangerAt(Vec2 feet, float seconds) const;

  /// The places where a trap, armed or resting, would catch the player's feet.
  static std::vector<Bounds> TrapZones();
  /// Where the player's feet are when his body touches `box`.
  static Bounds FeetTouching(const Bounds& box);

 private:
  struct Mover {
    Vec2 position, velocity;
    /// It hits within this distance of the middle of the player's body.
    float radius;
    /// The danger fades over this much more.
    float margin;
  };
  struct Zone {
    Affine fromWorld;
    Bounds box;
    /// Less than a sure hit, because the blow has yet to fall.
    float danger = 0.6f;
  };

  void Track(const Node& node, Vec2 position, float radius, float margin);
  void AddRushLane(const EnemyUnit& enemy);
  void AddLineOfFire(const Cannon& cannon);
  void AddWarning(const WarningArea& warning);

  std::vector<Mover> _movers;
  std::vector<Zone> _zones;
  /// For each enemy that is winding up or rushing, the strip from it through where the player stood when it
  /// began.
  std::map<ObjectId, Zone> _rushLanes;
  std::map<ObjectId, Vec2> _seen, _seenBefore;
  double _lookedAt = 0;
  float _sinceLastLook = 0;
};

}  // namespace df
