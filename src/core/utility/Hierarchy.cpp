/*
 * Looks through a node's subtree for named nodes and visible sprites. The name searches share two
 * recursive walks: one stops at the first answer its callback gives, the other gathers matches and
 * leaves out whatever lies below them. The sprite functions build on each other, the area being
 * measured over the same filtered list that DrawnSprites returns.
 */
#include "core/utility/Hierarchy.h"

#include "core/utility/Unicode.h"
#include "engine/render/SpriteRenderer.h"

namespace df::Utility {
namespace {

template <class Look>
Node* FirstAnswer(Node& node, const Look& look) {
  if (Node* found = look(node)) return found;
  for (int i = 0; i < node.childCount(); ++i) {
    if (Node* found = FirstAnswer(node.child(i), look)) return found;
  }
  return nullptr;
}

template <class Matches>
void CollectOutermost(Node& node, const Matches& matches, std::vector<Node*>& into) {
  if (matches(node.name)) return into.push_back(&node);
  for (int i = 0; i < node.childCount(); ++i) CollectOutermost(node.child(i), matches, into);
}

}  // namespace

Node* Search(Node& start, std::string_view name) {
  const std::string wanted = ToLower(name);
  // Only the wanted name is lowered once; each visited name is lowered during the walk.
  return FirstAnswer(start, [&](Node& node) { return ToLower(node.name) == wanted ? &node : nullptr; });
}

std::vector<Node*> SearchAll(Node& start, std::string_view name) {
  std::vector<Node*> found;
  CollectOutermost(
      start, [&](const std::string& candidate) { return candidate == name; }, found);
  return found;
}

std::vector<Node*> SearchAllStartsWith(Node& start, std::string_view keyword) {
  std::vector<Node*> found;
  CollectOutermost(
      start, [&](const std::string& candidate) { return candidate.starts_with(keyword); }, found);
  return found;
}

Node* SearchWithParentName(Node& start, std::string_view name, std::string_view parentName) {
  const std::string wantedParent = ToLower(parentName);
  return FirstAnswer(start, [&](Node& node) -> Node* {
    // A parent of the right name but without such a child answers null, so the walk goes on to
    // later nodes of the same name.
    if (ToLower(node.name) != wantedParent) return nullptr;
    const auto children = node.Children();
    const auto child = std::ranges::find(children, name, &Node::name);
    return child == children.end() ? nullptr : *child;
  });
}

bool IsChildOf(const Node& node, const Node& parent, int maxLevel) {
  if (maxLevel <= 0 || !node.parent()) return false;
  // With `maxLevel` 1 only the node itself is compared, with 2 its parent too. Each step needs a
  // parent above it, so a top-level `parent` is not matched even by its own children.
  return &node == &parent || IsChildOf(*node.parent(), parent, maxLevel - 1);
}

std::vector<const SpriteRenderer*> DrawnSprites(const Node& root) {
  std::vector<const SpriteRenderer*> drawn;
  for (const SpriteRenderer* sprite : root.GetAllInChildren<SpriteRenderer>()) {
    if (sprite->sprite && sprite->node().name != "Shadow") drawn.push_back(sprite);
  }
  return drawn;
}

Bounds DrawnArea(const Node& root) {
  // The inside-out start lets the first box set both corners. Without drawn sprites it is returned
  // as it is, with min at +infinity and max at -infinity.
  Bounds area{Vec2(INFINITY), Vec2(-INFINITY)};
  for (const SpriteRenderer* sprite : DrawnSprites(root)) {
    const Bounds box = sprite->node().worldTransform().Apply(sprite->localBounds());
    area = {glm::min(area.min, box.min), glm::max(area.max, box.max)};
  }
  return area;
}

}  // namespace df::Utility
