/*
 * Lists the mask's one setting among its fields.
 */
#include "engine/ui/Mask.h"

#include "engine/scene/Fields.h"

namespace df {

void Mask::Describe(Fields& fields) {
  fields("showGraphic", showGraphic);
}

}  // namespace df
