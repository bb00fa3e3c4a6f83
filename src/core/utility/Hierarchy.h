#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/Node.h"

// Searches start at the given node itself, go depth first and include inactive nodes.
namespace df {
class SpriteRenderer;
}

namespace df::Utility {

/// The first node of that name, ignoring letter case; null when there is none.
Node* Search(Node& start, std::string_view name);

/// The active sprites under a node that show a picture, those of nodes named "Shadow" left out.
std::vector<const SpriteRenderer*> DrawnSprites(const Node& root);
/// Where those sprites are drawn in the world.
Bounds DrawnArea(const Node& root);
inline Node* Search(const Component& start, std::string_view name) {
  return Search(start.node(), name);
}
inline Node* Get(Node& start, std::string_view name) {
  return Search(start, name);
}

/// The T on the node that Search finds.
template <class T>
T* Search(Node& start, std::string_view name) {
  const Node* found = Search(start, name);
  return found ? found->Get<T>() : nullptr;
}

template <class T>
T* Search(const Component& start, std::string_view name) {
  return Search<T>(start.node(), name);
}

/// Without a name, the T on the node itself.
template <class T>
T* Get(Node& start, std::string_view name = {}) {
  return name.empty() ? start.Get<T>() : Search<T>(start, name);
}

template <class T>
T* Get(const Component& start, std::string_view name = {}) {
  return Get<T>(start.node(), name);
}

/// These two match letter case, and do not look below a match.
std::vector<Node*> SearchAll(Node& start, std::string_view name);
std::vector<Node*> SearchAllStartsWith(Node& start, std::string_view keyword);

/// The first node named exactly `name` whose parent is named `parentName`, ignoring the parent's letter case.
Node* SearchWithParentName(Node& start, std::string_view name, std::string_view parentName);

/// Whether `parent` is met within `maxLevel` steps upwards. The node itself counts; a top-level node never
/// does.
bool IsChildOf(const Node& node, const Node& parent, int maxLevel);

inline void SetActive(Node& node, bool value) {
  node.SetActive(value);
}
inline void SetActive(const Component& component, bool value) {
  component.node().SetActive(value);
}
/// The node's own switch, whatever its ancestors'.
inline bool IsActive(const Component& component) {
  return component.node().active();
}

}  // namespace df::Utility
