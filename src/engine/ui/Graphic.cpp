/*
 * Describes the common fields and finishes a graphic's mesh: Paint lets the modifiers change it,
 * then sends it to the draw list.
 */
#include "engine/ui/Graphic.h"

#include "engine/render/DrawList.h"
#include "engine/scene/Fields.h"

namespace df {

void Graphic::Describe(Fields& fields) {
  fields("color", color);
  fields("material", material);
  fields("takesTouches", takesTouches);
}

void Graphic::Paint(DrawList& list, const UiStyle& style, Mesh& mesh, const TextureRef& texture) const {
  for (int i = 0; i < node().componentCount(); ++i) {
    auto* modifier = dynamic_cast<MeshModifier*>(&node().component(i));
    if (modifier && modifier->enabled()) modifier->ModifyMesh(mesh);
  }
  // The warp acts after the node's transform, so it works in world coordinates.
  list.Draw(mesh, style.warp * node().worldTransform(), texture, material, style.tint);
}

}  // namespace df
