#pragma once

#include <vector>

#include "engine/base/Math.h"

namespace df {

struct Sprite;

/// A corner of a quad. Texture coordinates run downwards, as in Sprite::uv.
struct Vertex {
  Vec2 position;
  Vec2 uv;
  Color color;
};

/// Quads: every four vertices go once round one. A triangle repeats its last corner.
using Mesh = std::vector<Vertex>;

/// Adds the corners bottom left, top left, top right, bottom right. `uv.min` lands on the top left one.
void AddQuad(Mesh& mesh, const Bounds& area, const Bounds& uv, Color color);

/// Stretches the sprite's middle over `area` and keeps its borders at `borderScale` times their size. Borders
/// that do not fit shrink.
void AddSliced(Mesh& mesh, const Sprite& sprite, const Bounds& area, Color color, float borderScale = 1);

/// Like AddSliced, but the middle and the edges repeat from the bottom left instead of stretching.
void AddTiled(Mesh& mesh, const Sprite& sprite, const Bounds& area, Color color, float borderScale = 1);

}  // namespace df
