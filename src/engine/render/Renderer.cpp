/*
 * Names the fields that renderers and sorting groups share with the engine: their place in the
 * drawing order and, for renderers, the material.
 */
#include "engine/render/Renderer.h"

#include "engine/scene/Fields.h"

namespace df {

void Renderer::Describe(Fields& fields) {
  fields("sortingOrder", sortingOrder);
  fields("material", material);
}

void SortingGroup::Describe(Fields& fields) {
  fields("sortingOrder", sortingOrder);
}

}  // namespace df
