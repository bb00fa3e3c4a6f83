#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace df {

/// Shows a sprite in the world, with its pivot on the node.
class SpriteRenderer : public Renderer {
 public:
  enum class DrawMode { Simple, Sliced, Tiled };

  const Sprite* sprite = nullptr;
  Color color;
  /// Mirror about the pivot.
  bool flipX = false, flipY = false;
  DrawMode drawMode = DrawMode::Simple;
  /// What a sliced or tiled sprite covers; a simple one keeps its own size.
  Vec2 size{1, 1};

  /// What it covers in its node's coordinates.
  Bounds localBounds() const;

  void Describe(Fields& fields) override;
  void Draw(DrawList& list) override;

 private:
  Bounds UnflippedArea() const;
  Vec2 mirror() const { return {flipX ? -1 : 1, flipY ? -1 : 1}; }
};

}  // namespace df
