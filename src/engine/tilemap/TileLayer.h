#pragma once

#include <optional>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace df {

/// A grid of sprites, centred on its node. Disabling it hides the tiles; a TileCollider beside it goes on
/// working.
class TileLayer : public Renderer {
 public:
  Color color;

  int columns() const { return _columns; }
  int rows() const { return _columns > 0 ? static_cast<int>(_cells.size()) / _columns : 0; }
  /// Row 0 is the top one. Null for an empty cell and outside the grid.
  const Sprite* TileAt(int column, int row) const;
  /// In the node's space.
  Bounds CellBounds(int column, int row) const;
  /// The box around the cells that hold a tile, in the node's space.
  const Bounds& localBounds() const;

  void Describe(Fields& fields) override;
  void Draw(DrawList& list) override;

 private:
  Vec2 topLeft() const { return Vec2(-columns(), rows()) * _tileSize / 2.f; }

  int _columns = 0;
  Vec2 _tileSize{32};
  std::vector<const Sprite*> _palette;
  /// Row by row: 0 for an empty cell, else a place in the palette counted from 1.
  std::vector<int> _cells;
  mutable std::optional<Bounds> _usedArea;
};

/// Covers the tiles of the TileLayer on or above its node, merged into a few rectangles that count as one
/// collider.
class TileCollider : public Collider {
 public:
  void Describe(Fields& fields) override;

 protected:
  void AddShapes(const Affine& toWorld, std::vector<ConvexShape>& shapes) const override;

 private:
  /// How much is left open at the foot of each tile that has none below it: the face of a wall seen from the
  /// front.
  float _frontInset = 0;
};

}  // namespace df
