/*
 * Lays a grid over the map, prices every square, and finds routes to one goal from all squares at
 * once. Survey must come first, as it sizes the grid and drops the old routes; SetGoal then
 * spreads costs outwards from the goal and leaves in each square the next one to step to. WayFrom
 * only follows those links, so asking for a direction is cheap between goals. Points stand for the
 * player's feet throughout.
 */
#include "playthrough/Terrain.h"

#include <queue>
#include "battle/Map.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Node.h"

namespace df {
namespace {

constexpr float kSquareSize = 8;
constexpr Vec2 kFeetSize{18, 14};
constexpr Vec2 kFeetOffset{0, 2};

/// Walls are dear rather than closed, so that a goal or a player pressed against one still has a route.
constexpr int kWallToll = 400;
// Against an open square's toll of 1, one shunned square is worth a detour of about 30 open ones,
// and a wall square one of 400.
constexpr int kShunnedToll = 30;
// 7 to 5 is close to the true 1.41 of a diagonal and keeps the costs whole numbers.
constexpr int kStraightStep = 5, kDiagonalStep = 7;

constexpr int kSquaresLookedAhead = 2;
/// A goal that has moved by less keeps its routes.
constexpr float kGoalSlack = 16;
constexpr int kFeelers = 8;
constexpr float kFeelerLength = 36;

bool StopsFeet(const Collider* collider) {
  return !collider->isTrigger() &&
         (collider->node().IsOnLayer("Wall") || collider->node().IsOnLayer("Block"));
}

}  // namespace

void Terrain::Survey(const Map& map, const std::vector<Bounds>& shunned) {
  _area = map.bounds();
  _columns = CeilToInt(_area.size().x / kSquareSize);
  _squares.assign(_columns * CeilToInt(_area.size().y / kSquareSize), {});
  // Routes over the old grid would index the wrong squares. Clearing them also makes the next
  // SetGoal spread again, even for an unmoved goal.
  _next.clear();

  for (int index = 0; index < std::ssize(_squares); ++index) {
    const Vec2 center = CenterOf(index);
    Square& square = _squares[index];
    square.free =
        std::ranges::none_of(Physics::OverlapBox(Bounds::Around(center + kFeetOffset, kFeetSize)), StopsFeet);
    if (!square.free) {
      square.toll = kWallToll;
    } else if (std::ranges::any_of(shunned, [center](const Bounds& box) { return box.Contains(center); })) {
      square.toll = kShunnedToll;
    }
  }
}

void Terrain::SetGoal(Vec2 goal) {
  // The distance is taken from the goal last spread from, not from the last call, so a slow drift
  // adds up and refreshes the routes at 16 units.
  if (!_next.empty() && glm::distance(goal, _goal) < kGoalSlack) return;
  _goal = goal;
  _next.clear();
  // A goal off the map leaves the routes empty, and WayFrom then heads straight for it.
  if (const auto index = IndexAt(goal)) SpreadFrom(*index);
}

// Dijkstra's search, run backwards from the goal. The cost comes first in each entry because pairs
// compare by their first member.
void Terrain::SpreadFrom(int goal) {
  using Entry = std::pair<int, int>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  std::vector<int> costs(_squares.size(), std::numeric_limits<int>::max());
  _next.assign(_squares.size(), goal);
  costs[goal] = 0;
  open.emplace(0, goal);

  while (!open.empty()) {
    const auto [cost, index] = open.top();
    open.pop();
    // A square is queued again whenever it gets cheaper; its older, dearer entries are dropped
    // here.
    if (cost > costs[index]) continue;
    for (const int dy : {-1, 0, 1}) {
      for (const int dx : {-1, 0, 1}) {
        const int column = index % _columns + dx, neighbour = index + dy * _columns + dx;
        // The column needs its own check: with 13 columns, one step right of square 12 is index
        // 13, the first square of the next row.
        if (column < 0 || column >= _columns || neighbour < 0 || neighbour >= std::ssize(_squares)) continue;
        const int total = cost + _squares[neighbour].toll * (dx && dy ? kDiagonalStep : kStraightStep);
        if (total >= costs[neighbour]) continue;
        costs[neighbour] = total;
        _next[neighbour] = index;
        open.emplace(total, neighbour);
      }
    }
  }
}

bool Terrain::IsFree(Vec2 point) const {
  const auto index = IndexAt(point);
  return index && _squares[*index].free;
}

// Tests only the far ends of eight feelers, 45 degrees apart. Places off the map count as blocked;
// three blocked ends give 0.375.
float Terrain::Confinement(Vec2 point) const {
  float blocked = 0;
  for (int feeler = 0; feeler < kFeelers; ++feeler) {
    if (!IsFree(point + DirectionOf(360.f * feeler / kFeelers) * kFeelerLength)) ++blocked;
  }
  return blocked / kFeelers;
}

Vec2 Terrain::WayFrom(Vec2 point) const {
  auto index = IndexAt(point);
  if (!index || _next.empty()) return Normalized(_goal - point);
  // Looking two squares ahead smooths the grid's zigzag. The goal's square links to itself, so the
  // walk cannot overrun it.
  for (int step = 0; step < kSquaresLookedAhead; ++step) index = _next[*index];
  const bool atGoal = _next[*index] == *index;
  return Normalized((atGoal ? _goal : CenterOf(*index)) - point);
}

std::optional<int> Terrain::IndexAt(Vec2 point) const {
  const Vec2 square = (point - _area.min) / kSquareSize;
  const int column = FloorToInt(square.x), index = FloorToInt(square.y) * _columns + column;
  if (column < 0 || column >= _columns || index < 0 || index >= std::ssize(_squares)) return std::nullopt;
  return index;
}

Vec2 Terrain::CenterOf(int index) const {
  // With 13 columns, index 15 is column 2 of row 1, whose middle lies (20, 12) from the area's
  // minimum.
  return _area.min + (Vec2(index % _columns, index / _columns) + 0.5f) * kSquareSize;
}

}  // namespace df
