/*
 * Sets layers down a node tree by recursion, with a name resolved once before the walk, and folds
 * layer names into a bit mask.
 */
#include "core/utility/Layers.h"

#include <algorithm>

#include "engine/scene/Layers.h"
#include "engine/scene/Node.h"

namespace df::Utility {

void SetLayer(Node& node, int layer, bool includeChildren) {
  node.SetLayer(layer);
  for (int i = 0; includeChildren && i < node.childCount(); ++i) SetLayer(node.child(i), layer, true);
}

void SetLayer(Node& node, std::string_view layerName, bool includeChildren) {
  SetLayer(node, df::Layers::Require(layerName), includeChildren);
}

int Layers(std::initializer_list<std::string_view> names) {
  int mask = -1;
  for (const auto name : names) {
    const auto bit = static_cast<unsigned>(df::Layers::Find(name)) % df::Layers::kMaxCount;
    // The max turns the starting -1 into 0 before a bit is added: layers 2 and 5 give 4 | 32 = 36.
    mask = std::max(mask, 0) | 1 << bit;
  }
  return mask;
}

}  // namespace df::Utility
