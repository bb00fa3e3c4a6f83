#pragma once

#include <optional>
#include <vector>

#include "engine/base/Math.h"

namespace df {

class Map;

/// The bot's picture of the floor: where the player's feet fit, and how far each place is from a goal on
/// foot.
class Terrain {
 public:
  /// The routes keep out of `shunned` where they can.
  void Survey(const Map& map, const std::vector<Bounds>& shunned);
  void SetGoal(Vec2 goal);

  bool IsFree(Vec2 point) const;
  /// From 0 in the open to 1 in a corner.
  float Confinement(Vec2 point) const;
  /// The direction in which the route to the goal leaves `point`.
  Vec2 WayFrom(Vec2 point) const;

 private:
  struct Square {
    /// What a step onto it costs.
    int toll = 1;
    bool free = false;
  };

  std::optional<int> IndexAt(Vec2 point) const;
  Vec2 CenterOf(int index) const;
  void SpreadFrom(int goal);

  Bounds _area{};
  int _columns = 0;
  std::vector<Square> _squares;
  Vec2 _goal{0};
  /// For each square the next one towards the goal; empty until a goal is set.
  std::vector<int> _next;
};

}  // namespace df
