/*
 * Names the opacity and the touch switch for Fields.
 */
#include "engine/ui/FadeGroup.h"

#include "engine/scene/Fields.h"

namespace df {

void FadeGroup::Describe(Fields& fields) {
  fields("alpha", alpha);
  fields("takesTouches", takesTouches);
}

}  // namespace df
