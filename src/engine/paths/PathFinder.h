#pragma once

#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/paths/PathGrid.h"
#include "engine/scene/Component.h"

namespace df {

/// Finds ways around the colliders that carry a tag, on a grid laid over an area of the world.
class PathFinder : public Component {
 public:
  /// World points from the start to the goal; empty when there is no way.
  using Path = std::vector<Vec2>;

  // These take effect at the next Build.
  Bounds area{Vec2(0), Vec2(0)};
  float cellSize = 8;
  std::string blockingTag = "Block";
  bool diagonals = true;

  /// Lays out the grid and probes every cell. Until then there are no ways.
  void Build();
  /// Probes the cells in and around a box again, after a blocking collider came or went.
  void Reprobe(const Bounds& box);
  bool IsWalkable(Vec2 point) const;

  /// Answers before it returns. A start in a blocked cell or off the grid first steps to the nearest free
  /// cell; such a goal is replaced by the nearest cell that can be reached.
  void FindPath(Vec2 start, Vec2 goal, const Callback<void(Path)>& answer);

 private:
  Path Search(Vec2 start, Vec2 goal);
  Cell CellAt(Vec2 point) const;
  Vec2 CenterOf(Cell cell) const;
  bool IsObstructed(Cell cell) const;

  PathGrid _grid;
  Vec2 _gridOrigin{0};
  float _gridCellSize = 1;
};

}  // namespace df
