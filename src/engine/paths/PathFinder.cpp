/*
 * Samples the physics scene into a grid of free and blocked cells and answers questions about ways
 * in world units from it. Build has to come first, as it fixes the origin and cell size that later
 * conversions between points and cells use. A search turns both points into cells, has the grid
 * find a route and turns that back into world points.
 */
#include "engine/paths/PathFinder.h"

#include "engine/physics/Physics.h"
#include "engine/scene/Node.h"

namespace df {
namespace {

constexpr float kMostCellsAcross = 4096;
/// The share of a cell's width that is probed. A collider that only borders on a cell leaves it free.
constexpr float kProbeShare = 0.9f;

}  // namespace

void PathFinder::Build() {
  const Vec2 cells = glm::ceil(area.size() / cellSize);
  const auto isUsable = [](float count) { return count >= 1 && count <= kMostCellsAcross; };
  // NaN fails both comparisons and is refused too. The size needs its own test, because a negative
  // size under a negative area gives a positive count.
  if (cellSize <= 0 || !isUsable(cells.x) || !isUsable(cells.y)) {
    _grid = PathGrid();
    return Log::Error("the path finder on {} refused a grid of {} by {} cells", node().Path(), cells.x,
                      cells.y);
  }
  _grid = PathGrid(static_cast<int>(cells.x), static_cast<int>(cells.y), diagonals);
  _gridOrigin = area.min;
  _gridCellSize = cellSize;
  Reprobe(area);
}

void PathFinder::Reprobe(const Bounds& box) {
  const Cell low = CellAt(box.min - _gridCellSize), high = CellAt(box.max + _gridCellSize);
  // CellAt gives -1 or one past the end for points outside, so the range is cut to the grid.
  // Before Build there are no rows and nothing is probed.
  for (int y = std::max(low.y, 0); y <= std::min(high.y, _grid.rows() - 1); ++y) {
    for (int x = std::max(low.x, 0); x <= std::min(high.x, _grid.columns() - 1); ++x) {
      _grid.SetFree({x, y}, !IsObstructed({x, y}));
    }
  }
}

bool PathFinder::IsWalkable(Vec2 point) const {
  return IsFinite(point) && _grid.IsFree(CellAt(point));
}

void PathFinder::FindPath(Vec2 start, Vec2 goal, const Callback<void(Path)>& answer) {
  answer(Search(start, goal));
}

PathFinder::Path PathFinder::Search(Vec2 start, Vec2 goal) {
  if (!IsFinite(start) || !IsFinite(goal)) {
    Log::Error("the path finder on {} refused a start or goal that is not finite", node().Path());
    return {};
  }
  const auto route = _grid.FindRoute(CellAt(start), CellAt(goal));
  if (route.empty()) return {};

  // The points themselves stand in for the cells that they lie in.
  Path path{start};
  // A replacement for a blocked start or goal is a different cell, so its centre stays in the
  // path.
  for (const Cell cell : route) {
    if (cell != CellAt(start) && cell != CellAt(goal)) path.push_back(CenterOf(cell));
  }
  if (IsWalkable(goal)) path.push_back(goal);
  return path;
}

Cell PathFinder::CellAt(Vec2 point) const {
  // Clamping to one cell beyond the grid keeps far points outside it and the conversion to int in
  // range. With origin 0 and cell size 8, (20, -50) becomes (2.5, -1), hence cell (2, -1).
  const Vec2 place =
      glm::clamp((point - _gridOrigin) / _gridCellSize, Vec2(-1), Vec2(_grid.columns(), _grid.rows()));
  return {FloorToInt(place.x), FloorToInt(place.y)};
}

Vec2 PathFinder::CenterOf(Cell cell) const {
  return _gridOrigin + (Vec2(cell.x, cell.y) + 0.5f) * _gridCellSize;
}

bool PathFinder::IsObstructed(Cell cell) const {
  const auto colliders =
      Physics::OverlapBox(Bounds::Around(CenterOf(cell), Vec2(_gridCellSize * kProbeShare)));
  return std::ranges::any_of(
      colliders, [this](const Collider* collider) { return collider->node().tag == blockingTag; });
}

}  // namespace df
