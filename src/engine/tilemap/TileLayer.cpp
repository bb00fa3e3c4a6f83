/*
 * Draws a grid of palette tiles and builds collision boxes from it. TileAt and CellBounds answer
 * for single cells, and drawing, bounds and collider all rest on them. MergeCells joins cells into
 * larger rectangles, for the used area as well as for the collider's shapes. Rows count downwards
 * while y points up, so row numbers are negated wherever they meet coordinates.
 */
#include "engine/tilemap/TileLayer.h"

#include "engine/physics/ConvexShape.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Fields.h"

namespace df {
namespace {

Bounds Join(const Bounds& a, const Bounds& b) {
  return {glm::min(a.min, b.min), glm::max(a.max, b.max)};
}

/// Covers the cells that `wanted` picks with rectangles: each as wide as it can be, then as high.
template <class Predicate>
std::vector<Bounds> MergeCells(const TileLayer& layer, Predicate wanted) {
  std::vector<Bounds> rectangles;
  // For each column, the first row that no rectangle has covered yet. One number is enough because
  // the scan goes from the top down.
  std::vector<int> coveredUntilRow(layer.columns(), 0);
  const auto isOpen = [&](int column, int row) {
    // The predicate has to be false outside the grid and has to be asked first: the searches below
    // step one past the last column, where coveredUntilRow has no element.
    return wanted(column, row) && row >= coveredUntilRow[column];
  };
  const auto isRunOpen = [&](int left, int right, int row) {
    while (left <= right && isOpen(left, row)) ++left;
    return left > right;
  };

  for (int top = 0; top < layer.rows(); ++top) {
    for (int left = 0; left < layer.columns(); ++left) {
      if (!isOpen(left, top)) continue;
      int right = left, bottom = top;
      while (isOpen(right + 1, top)) ++right;
      while (isRunOpen(left, right, bottom + 1)) ++bottom;
      // A rectangle over columns 2 to 4 and rows 1 to 3 sets these columns to 4, so the scan
      // passes over them until row 4.
      std::fill_n(coveredUntilRow.begin() + left, right - left + 1, bottom + 1);
      rectangles.push_back(Join(layer.CellBounds(left, top), layer.CellBounds(right, bottom)));
    }
  }
  return rectangles;
}

}  // namespace

const Sprite* TileLayer::TileAt(int column, int row) const {
  if (column < 0 || column >= columns() || row < 0 || row >= rows()) return nullptr;
  const int place = _cells[row * _columns + column];
  // Places count from 1, so place 1 is _palette[0]. A place beyond the palette reads as an empty
  // cell.
  return place > 0 && place <= std::ssize(_palette) ? _palette[place - 1] : nullptr;
}

Bounds TileLayer::CellBounds(int column, int row) const {
  // In a grid of 4 by 2 tiles of 32, the top left corner is (-64, 32) and cell (0, 0) runs from
  // (-64, 0) to (-32, 32).
  return {topLeft() + Vec2(column, -row - 1) * _tileSize, topLeft() + Vec2(column + 1, -row) * _tileSize};
}

const Bounds& TileLayer::localBounds() const {
  // Worked out on the first call and kept. A grid without tiles gets a box of no size at the node.
  if (_usedArea) return *_usedArea;
  for (const Bounds& part : MergeCells(*this, [this](int column, int row) { return TileAt(column, row); })) {
    _usedArea = Join(_usedArea.value_or(part), part);
  }
  return _usedArea ? *_usedArea : _usedArea.emplace(Bounds{Vec2(0), Vec2(0)});
}

void TileLayer::Describe(Fields& fields) {
  Renderer::Describe(fields);
  fields("color", color);
  fields("columns", _columns);
  fields("tileSize", _tileSize);
  fields("palette", _palette);
  fields("cells", _cells);
}

// Neighbours compute their shared corners from the same numbers, so no seam can open between them.
void TileLayer::Draw(DrawList& list) {
  const Affine& toWorld = node().worldTransform();
  // The visible area is brought into the node's space, and the box around it picks the cells, so a
  // turned layer may draw some that are out of sight.
  const ConvexShape view = ConvexShape::Box(list.visibleArea(), toWorld.Inverse());
  const Vec2 low = (FromMeters(view.box().lowerBound) - topLeft()) / _tileSize;
  const Vec2 high = (FromMeters(view.box().upperBound) - topLeft()) / _tileSize;
  // The lowest visible point gives the last row: 2.5 tiles below the top edge is row 2.
  const int lastRow = std::min(FloorToInt(-low.y), rows() - 1);
  const int lastColumn = std::min(FloorToInt(high.x), columns() - 1);

  Mesh& mesh = list.ScratchMesh();
  TextureRef page;
  for (int row = std::max(FloorToInt(-high.y), 0); row <= lastRow; ++row) {
    for (int column = std::max(FloorToInt(low.x), 0); column <= lastColumn; ++column) {
      const Sprite* tile = TileAt(column, row);
      if (!tile) continue;
      // Tiles gather in one mesh while they share a texture page. On a change, the mesh is drawn
      // with the old page before the new one takes its place.
      if (tile->page != page.page) {
        list.Draw(mesh, toWorld, std::exchange(page, tile), material);
        mesh.clear();
      }
      AddQuad(mesh, CellBounds(column, row), tile->uv, color);
    }
  }
  // Draws what has gathered since the last change of page.
  list.Draw(mesh, toWorld, page, material);
}

void TileCollider::Describe(Fields& fields) {
  Collider::Describe(fields);
  fields("frontInset", _frontInset);
}

void TileCollider::AddShapes(const Affine& toWorld, std::vector<ConvexShape>& shapes) const {
  const auto* layer = node().GetInParents<TileLayer>();
  if (!layer) return;
  const auto isFront = [&](int column, int row) {
    // The bottom row never counts as front, since nothing is known of what lies below the grid.
    return _frontInset > 0 && row + 1 < layer->rows() && !layer->TileAt(column, row + 1);
  };
  // Front tiles are merged apart from the rest, since the inset applies to a whole rectangle. They
  // have no tile below them, so their rectangles are one row high and lose only their foot.
  for (const bool front : {false, true}) {
    const auto wanted = [&](int column, int row) {
      return layer->TileAt(column, row) && isFront(column, row) == front;
    };
    for (Bounds box : MergeCells(*layer, wanted)) {
      if (front) box.min.y += _frontInset;
      shapes.push_back(ConvexShape::Box(box, toWorld));
    }
  }
}

}  // namespace df
