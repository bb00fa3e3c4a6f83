/*
 * Keeps a map of free and blocked squares and finds cheap routes over it with A*. Changing a
 * square only marks the survey as outdated; the next route request redoes it for the whole grid,
 * working out exits and tolls first and connected regions after that. Regions settle whether a way
 * exists before the search starts, which matters because the search loop has no exit for an
 * unreachable goal. The search leaves in each visited square the move that led there, and the
 * route is read backwards from these.
 */
#include "engine/paths/PathGrid.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <limits>

namespace df {
namespace {

constexpr int kStraightCost = 10;
constexpr int kDiagonalCost = 14;
/// Added for entering a cell that borders on an obstacle.
constexpr int kWallToll = 10;
/// Instead, for a gap one cell wide, which few walkers fit through.
constexpr int kSqueezeToll = 200;
constexpr int kUnreached = std::numeric_limits<int>::max();

/// The straight moves, then the diagonal ones.
constexpr Cell kMoves[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
constexpr int kStraightMoves = 4;

Cell operator+(Cell a, Cell b) {
  return {a.x + b.x, a.y + b.y};
}
Cell operator-(Cell a, Cell b) {
  return {a.x - b.x, a.y - b.y};
}

// The cost of the way on an empty grid: a gap of (5, 2) takes two diagonal and three straight
// moves, 10 * 5 + 4 * 2 = 58. Tolls only add to that, so it never exceeds the true cost, as A*
// needs for the cheapest route.
int Estimate(Cell gap) {
  const int dx = std::abs(gap.x), dy = std::abs(gap.y);
  return kStraightCost * std::max(dx, dy) + (kDiagonalCost - kStraightCost) * std::min(dx, dy);
}

}  // namespace

PathGrid::PathGrid(int columns, int rows, bool diagonals)
    : _columns(columns), _rows(rows), _diagonals(diagonals), _squares((columns + 2) * (rows + 2)) {
  // One move adds at most 14 for the step, 200 for the toll and 14 for a worse estimate. These 228
  // must stay below the number of buckets, or entries with different estimates would share one.
  static_assert(2 * kDiagonalCost + kSqueezeToll < kBuckets);
  // Index offsets for the moves: with 10 columns a row takes 12 squares, so the move (1, 1) adds
  // 13.
  for (int move = 0; move < kDirections; ++move) _strides[move] = IndexOf(kMoves[move]) - IndexOf({0, 0});
}

bool PathGrid::IsFree(Cell cell) const {
  return cell.x >= 0 && cell.x < _columns && cell.y >= 0 && cell.y < _rows && _squares[IndexOf(cell)].free;
}

void PathGrid::SetFree(Cell cell, bool free) {
  _squares.at(IndexOf(cell)).free = free;
  _surveyed = false;
}

void PathGrid::Survey() {
  for (int y = 0; y < _rows; ++y) {
    for (int x = 0; x < _columns; ++x) SurveyExits({x, y});
  }
  int regions = 0;
  for (int index = 0; index < std::ssize(_squares); ++index) {
    if (_squares[index].free && _squares[index].region == 0) FloodRegion(index, ++regions);
  }
  _surveyed = true;
}

void PathGrid::SurveyExits(Cell cell) {
  Square& square = _squares[IndexOf(cell)];
  // Clears region, exits and toll but keeps whether it is free. FloodRegion relies on the region
  // being 0 again.
  square = {.free = square.free};
  for (int move = 0; move < kDirections; ++move) {
    const Cell step = kMoves[move];
    // The rim counts as blocked, so cells at the grid's edge pay the toll as well.
    if (!IsFree(cell + step)) {
      square.toll = kWallToll;
    } else if (move < kStraightMoves ||
               (_diagonals && IsFree(cell + Cell{step.x, 0}) && IsFree(cell + Cell{0, step.y}))) {
      square.exits |= 1 << move;
    }
  }
  // Runs after the loop so that the higher toll replaces the lower one where two opposite sides
  // are blocked.
  for (const Cell side : {Cell{1, 0}, Cell{0, 1}}) {
    if (!IsFree(cell + side) && !IsFree(cell - side)) square.toll = kSqueezeToll;
  }
}

void PathGrid::FloodRegion(int first, int region) {
  _squares[first].region = region;
  for (std::vector<int> waiting{first}; !waiting.empty();) {
    const int index = waiting.back();
    waiting.pop_back();
    // Straight moves are enough: a diagonal exit requires both cells beside it to be free, so its
    // ends are also joined by straight moves.
    for (int move = 0; move < kStraightMoves; ++move) {
      Square& next = _squares[index + _strides[move]];
      if (!next.free || next.region != 0) continue;
      next.region = region;
      waiting.push_back(index + _strides[move]);
    }
  }
}

std::optional<Cell> PathGrid::NearestFree(Cell cell, std::optional<int> region) const {
  if (IsFree(cell)) return cell;
  std::optional<Cell> nearest;
  int best = kUnreached;
  for (int y = 0; y < _rows; ++y) {
    for (int x = 0; x < _columns; ++x) {
      const Square& square = _squares[IndexOf({x, y})];
      const int distance = Estimate(Cell{x, y} - cell);
      // Without a region the square is compared with itself, which lets all regions pass. On a tie
      // the first cell found stays, the one in the lowest row, then column.
      if (distance >= best || !square.free || square.region != region.value_or(square.region)) continue;
      best = distance;
      nearest = {x, y};
    }
  }
  return nearest;
}

std::vector<Cell> PathGrid::FindRoute(Cell start, Cell goal) {
  if (!_surveyed) Survey();
  const auto first = NearestFree(start, std::nullopt);
  if (!first) return {};
  const int region = _squares[IndexOf(*first)].region;
  // There is a value, as the first cell itself lies in the region. A free goal comes back whatever
  // its region, hence the next check.
  const Cell last = *NearestFree(goal, region);
  if (_squares[IndexOf(last)].region != region) return {};

  Search(*first, last);
  std::vector<Cell> route{last};
  while (route.back() != *first)
    route.push_back(route.back() - kMoves[_visits[IndexOf(route.back())].arrivedBy]);
  std::ranges::reverse(route);
  return route;
}

// Estimates are small whole numbers that never fall, so a ring of buckets does the work of a heap.
// The goal must be reachable.
void PathGrid::Search(Cell start, Cell goal) {
  _visits.assign(_squares.size(), {kUnreached, 0, false});
  for (auto& bucket : _open) bucket.clear();
  int estimate = Estimate(goal - start);
  _visits[IndexOf(start)].cost = 0;
  _open[estimate % kBuckets].push_back(start);

  while (true) {
    while (_open[estimate % kBuckets].empty()) ++estimate;
    const Cell cell = _open[estimate % kBuckets].back();
    _open[estimate % kBuckets].pop_back();
    // Tested on taking the goal out, not on reaching it, since a cheaper way to it may still turn
    // up until then.
    if (cell == goal) return;
    const int index = IndexOf(cell);
    // A cell is queued again whenever a cheaper way to it is found, so older entries can surface
    // after it is done.
    if (_visits[index].done) continue;
    _visits[index].done = true;

    const int costSoFar = _visits[index].cost;
    // Each round clears the lowest set bit: exits 0b10010 give move 1, then move 4.
    for (unsigned exits = _squares[index].exits; exits != 0; exits &= exits - 1) {
      const int move = std::countr_zero(exits);
      const int next = index + _strides[move];
      const int cost =
          costSoFar + (move < kStraightMoves ? kStraightCost : kDiagonalCost) + _squares[next].toll;
      if (cost >= _visits[next].cost) continue;
      _visits[next] = {cost, static_cast<std::uint8_t>(move), false};
      const Cell neighbour = cell + kMoves[move];
      // An estimate of 300 goes to bucket 300 % 256 = 44.
      _open[(cost + Estimate(goal - neighbour)) % kBuckets].push_back(neighbour);
    }
  }
}

}  // namespace df
