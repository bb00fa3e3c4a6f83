#pragma once

#include <initializer_list>
#include <string_view>

namespace df {
class Node;
}

// Collision layers given to a node, or to a node and everything below it, and masks of named layers.
namespace df::Utility {

void SetLayer(Node& node, int layer, bool includeChildren);
void SetLayer(Node& node, std::string_view layerName, bool includeChildren);
/// A bit for each named layer; every bit for no names. An unknown name counts as the last bit, and the name
/// after it starts the mask afresh.
int Layers(std::initializer_list<std::string_view> names);

}  // namespace df::Utility
