#pragma once

#include <vector>

#include "engine/ui/Layout.h"

namespace df {

/// Places the active children that have a rectangle.
class LayoutGroup : public LayoutController, public LayoutSource {
 public:
  Insets padding;
  /// Where the children gather when there is room to spare; the top left by default.
  Spot align;

  void Describe(Fields& fields) override;

 protected:
  std::vector<UiRect*> Items() const;
  float Room(Axis axis) const { return rect().size()[axis] - padding.total()[axis]; }
  /// How far from the left or top a block of this extent begins.
  float Lead(Axis axis, float extent) const;
  /// `offset` runs rightwards or downwards from inside the padding.
  void Put(UiRect& item, Axis axis, float offset, float extent) const;
};

/// Lines its children up along one axis.
class LineLayout : public LayoutGroup {
 public:
  /// A child keeps its `Own` size, gets the one it prefers, or gets an equal share of the room.
  enum class Sizing { Own, Preferred, Fill };

  float spacing = 0;
  Sizing childWidth = Sizing::Own;
  Sizing childHeight = Sizing::Own;

  void Describe(Fields& fields) override;
  void Arrange(Axis axis) override;
  float PreferredExtent(Axis axis) override;

 protected:
  explicit LineLayout(Axis direction) : _direction(direction) {}

 private:
  Sizing sizing(Axis axis) const { return axis == kAxisX ? childWidth : childHeight; }
  float ExtentOf(const UiRect& item, Axis axis) const;
  float Gaps(std::size_t count) const { return count > 1 ? spacing * static_cast<float>(count - 1) : 0; }
  void ArrangeAlong(const std::vector<UiRect*>& items) const;

  Axis _direction;
};

/// From left to right.
class RowLayout : public LineLayout {
 public:
  RowLayout() : LineLayout(kAxisX) {}
};

/// From top to bottom.
class ColumnLayout : public LineLayout {
 public:
  ColumnLayout() : LineLayout(kAxisY) {}
};

/// Equal cells, filled row by row.
class GridLayout : public LayoutGroup {
 public:
  Vec2 cellSize{100};
  Vec2 spacing{0};
  /// 0 means as many as fit.
  int columns = 0;

  void Describe(Fields& fields) override;
  void Arrange(Axis axis) override;
  float PreferredExtent(Axis axis) override;

 private:
  int ColumnCount() const;
  float BlockExtent(Axis axis, int itemCount) const;
};

}  // namespace df
