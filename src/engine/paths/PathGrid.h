#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace df {

struct Cell {
  int x, y;
  bool operator==(const Cell&) const = default;
};

/// Free and blocked cells, and the A* search over them. Routes never cut a corner, and keep a cell's distance
/// from obstacles where there is room, since whoever walks them is wider than a cell.
class PathGrid {
 public:
  /// Every cell starts blocked.
  explicit PathGrid(int columns = 0, int rows = 0, bool diagonals = true);

  int columns() const { return _columns; }
  int rows() const { return _rows; }
  /// False outside the grid.
  bool IsFree(Cell cell) const;
  void SetFree(Cell cell, bool free);

  /// The cells from start to goal, or none when the two are not connected. A blocked start is replaced by the
  /// nearest free cell, and a blocked goal by the nearest one that can be reached.
  std::vector<Cell> FindRoute(Cell start, Cell goal);

 private:
  static constexpr int kDirections = 8;
  /// More than the estimate of a route can grow in one move.
  static constexpr int kBuckets = 256;

  struct Square {
    /// Squares with a way between them share a number; 0 while blocked.
    int region = 0;
    /// One bit for each direction that can be taken from here.
    std::uint8_t exits = 0;
    std::uint8_t toll = 0;
    bool free = false;
  };
  struct Visit {
    int cost;
    std::uint8_t arrivedBy;
    bool done;
  };

  // A rim of blocked squares surrounds the cells, so every cell has eight neighbours.
  int IndexOf(Cell cell) const { return (cell.y + 1) * (_columns + 2) + cell.x + 1; }
  void Survey();
  void SurveyExits(Cell cell);
  void FloodRegion(int first, int region);
  std::optional<Cell> NearestFree(Cell cell, std::optional<int> region) const;
  void Search(Cell start, Cell goal);

  int _columns, _rows;
  bool _diagonals;
  bool _surveyed = false;
  std::array<int, kDirections> _strides{};
  std::vector<Square> _squares;
  std::vector<Visit> _visits;
  /// The cells waiting to be searched, by their estimate modulo kBuckets.
  std::array<std::vector<Cell>, kBuckets> _open;
};

}  // namespace df
