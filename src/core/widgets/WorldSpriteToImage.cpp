/*
 * Gives each node that has a sprite renderer an image with the same sprite and colour, then
 * switches the renderer off. Enabling the component takes the path that leaves the hierarchy
 * alone.
 */
#include "core/widgets/WorldSpriteToImage.h"

#include "core/utility/Interface.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"

namespace df {

namespace {

/// The places before it are left to the node's other children.
constexpr int kFirstSiblingIndex = 10;

void Convert(SpriteRenderer& renderer) {
  Image& image = renderer.node().GetOrAdd<Image>();
  image.sprite = renderer.sprite;
  image.color = renderer.color;
  Utility::MakeOriginSize(image);
  renderer.SetEnabled(false);
}

}  // namespace

void WorldSpriteToImage::Run() {
  std::vector<Node*> parts;
  for (SpriteRenderer* renderer : node().GetAllInChildren<SpriteRenderer>()) {
    Convert(*renderer);
    // The node itself is converted too, but cannot become its own child.
    if (&renderer->node() == &node()) continue;
    renderer->node().SetParent(&node(), true);
    parts.push_back(&renderer->node());
  }
  // Later siblings are drawn on top, so the greatest z goes first: depths 2, 0 and 1 get places
  // 10, 12 and 11.
  std::ranges::stable_sort(parts, std::greater(), [](const Node* part) { return part->worldPosition().z; });
  int index = kFirstSiblingIndex;
  for (Node* part : parts) part->SetSiblingIndex(index++);
}

void WorldSpriteToImage::Run2() {
  for (SpriteRenderer* renderer : node().GetAllInChildren<SpriteRenderer>()) {
    Convert(*renderer);
    renderer->DestroyComponent();
  }
}

}  // namespace df
