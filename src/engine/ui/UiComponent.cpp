/*
 * Finds the rectangle of a component's node, adding one if missing.
 */
#include "engine/ui/UiComponent.h"

#include "engine/scene/Node.h"

namespace df {

UiRect& UiComponent::rect() const {
  UiRect* found = UiRect::Of(node());
  return found ? *found : node().Add<UiRect>();
}

}  // namespace df
