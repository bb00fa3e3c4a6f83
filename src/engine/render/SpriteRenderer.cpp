/*
 * Shows a sprite as a single quad or as a sliced or tiled grid, depending on the draw mode. The
 * mesh is built unflipped in each mode and mirrored by the transform; localBounds mirrors the same
 * area, so the two agree.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/DrawList.h"
#include "engine/scene/Fields.h"

namespace df {

void SpriteRenderer::Describe(Fields& fields) {
  Renderer::Describe(fields);
  fields("sprite", sprite);
  fields("color", color);
  fields("flipX", flipX);
  fields("flipY", flipY);
  fields("drawMode", drawMode);
  fields("size", size);
}

Bounds SpriteRenderer::UnflippedArea() const {
  if (!sprite) return {};
  const Vec2 covered = drawMode == DrawMode::Simple ? sprite->size : size;
  return {-sprite->pivot * covered, (Vec2(1) - sprite->pivot) * covered};
}

Bounds SpriteRenderer::localBounds() const {
  const Bounds area = UnflippedArea();
  // Only the centre is mirrored, which keeps `min` below `max`. An area from 0 to 2 has its centre
  // at 1; flipped, the centre is at -1 and the area runs from -2 to 0.
  return Bounds::Around(area.center() * mirror(), area.size());
}

void SpriteRenderer::Draw(DrawList& list) {
  if (!sprite) return;
  Mesh& mesh = list.ScratchMesh();
  if (drawMode == DrawMode::Simple) {
    AddQuad(mesh, UnflippedArea(), sprite->uv, {});
  } else {
    (drawMode == DrawMode::Sliced ? AddSliced : AddTiled)(mesh, *sprite, UnflippedArea(), {}, 1);
  }
  // The mirror applies before the node's transform, while the pivot is still at the origin, so the
  // sprite flips in place.
  list.Draw(mesh, node().worldTransform() * Affine::From({}, 0, mirror()), sprite, material, color);
}

}  // namespace df
