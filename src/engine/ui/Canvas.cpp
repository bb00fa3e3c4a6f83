/*
 * Walks the tree below a canvas in one order for two ends: Draw paints the nodes and Cast gathers
 * those under a touch. Both walks stop at a child that has a Canvas of its own, which needs its
 * own call; so each call first consults the nodes above it, for the style they hand down or for
 * their consent to the touch. Styles pass down by value, so siblings do not affect each other.
 * Enabled canvases keep themselves in one list shared through Service.
 */
#include "engine/ui/Canvas.h"

#include "engine/base/Service.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/UiRect.h"

namespace df {
namespace {

struct Canvases {
  std::vector<Handle<Canvas>> enabled;
};

template <class T, class Visit>
void ForEachEnabled(const Node& node, Visit visit) {
  for (int i = 0; i < node.componentCount(); ++i) {
    auto* component = dynamic_cast<T*>(&node.component(i));
    if (component && component->enabled()) visit(*component);
  }
}

/// The active children that are not canvases of their own.
template <class Visit>
void ForEachBranch(const Node& node, Visit visit) {
  for (int i = 0; i < node.childCount(); ++i) {
    if (Node& child = node.child(i); child.active() && !child.Get<Canvas>()) visit(child);
  }
}

UiStyle Restyled(UiStyle style, const Node& node) {
  ForEachEnabled<UiComponent>(node, [&](const UiComponent& component) { component.Restyle(style); });
  return style;
}

// Recurses to the root first, so that tints and warps combine from the top down. The node's own
// style is left out because DrawBranch adds it; otherwise a group of alpha 0.5 on the canvas would
// count twice and show at 0.25.
UiStyle StyleAbove(const Node& node) {
  const Node* parent = node.parent();
  return parent ? Restyled(StyleAbove(*parent), *parent) : UiStyle{};
}

void DrawBranch(const Node& node, DrawList& list, const UiStyle& inherited) {
  const UiStyle style = Restyled(inherited, node);
  if (style.tint.a <= 0) return;
  const Mask* mask = node.Get<Mask>();
  if (mask && !mask->enabled()) mask = nullptr;

  if (!mask || mask->showGraphic) {
    ForEachEnabled<Graphic>(
        node, [&](Graphic& graphic) { graphic.Guard("Draw", [&] { graphic.Draw(list, style); }); });
  }
  // Pushed after the node's own graphics, so the clip holds only for what lies below them.
  if (mask) list.PushClip(mask->rect().localBounds(), style.warp * node.worldTransform());
  ForEachBranch(node, [&](const Node& child) { DrawBranch(child, list, style); });
  if (mask) list.PopClip();
}

bool Admits(const Node& node, Vec2 point, bool heedMasks) {
  bool admitted = true;
  ForEachEnabled<UiComponent>(node, [&](const UiComponent& component) {
    // Compares the exact type, so that Cast can pass over the masks above a nested canvas while a
    // FadeGroup there can still refuse the touch.
    if (heedMasks || typeid(component) != typeid(Mask)) admitted = admitted && component.Admits(point);
  });
  return admitted;
}

void CastBranch(Node& node, Vec2 point, std::vector<Node*>& hits) {
  if (!Admits(node, point, true)) return;
  bool hit = false;
  ForEachEnabled<Graphic>(node, [&](const Graphic& graphic) {
    hit = hit || (graphic.takesTouches && graphic.rect().ContainsWorldPoint(point));
  });
  // Goes in before the children, which keeps the hits in order from back to front.
  if (hit) hits.push_back(&node);
  ForEachBranch(node, [&](Node& child) { CastBranch(child, point, hits); });
}

}  // namespace

std::vector<Canvas*> Canvas::All() {
  const auto& enabled = Service<Canvases>().enabled;
  return {enabled.begin(), enabled.end()};
}

Affine Canvas::WorldToScreen(const Node& node) {
  const Canvas* canvas = node.GetInParents<Canvas>();
  const Camera* camera = canvas && canvas->drawsOnScreen() ? nullptr : Camera::Main();
  // A 1920x1080 screen gives a scale of 1.5 over the 1280x720 units. This also serves when there
  // is no main camera.
  return camera ? camera->WorldToScreen() : Affine::From({}, 0, Screen::size() / Screen::kReferenceSize);
}

Bounds Canvas::ScreenBounds(const Node& node) {
  const UiRect* rect = UiRect::Of(node);
  return WorldToScreen(node).Apply(rect ? rect->BoundsIn(nullptr)
                                        : Bounds::Around(Vec2(node.worldPosition()), Vec2(0)));
}

void Canvas::Describe(Fields& fields) {
  fields("space", space);
  fields("sortingOrder", sortingOrder);
}

void Canvas::OnEnable() {
  Service<Canvases>().enabled.emplace_back(this);
}

void Canvas::OnDisable() {
  std::erase_if(Service<Canvases>().enabled,
                [this](const Canvas* canvas) { return !canvas || canvas == this; });
}

Canvas* Canvas::outer() const {
  return node().parent() ? node().parent()->GetInParents<Canvas>() : nullptr;
}

bool Canvas::drawsOnScreen() const {
  const Canvas* above = outer();
  // Only the outermost canvas's `space` counts.
  return above ? above->drawsOnScreen() : space == Space::Screen;
}

void Canvas::FitScreen() {
  if (space != Space::Screen || outer()) return;
  UiRect& rect = node().GetOrAdd<UiRect>();
  rect.SetAnchors(Vec2(0.5f), Vec2(0.5f));
  rect.SetSizeDelta(Screen::kReferenceSize);
  // Places the pivot so that the lower left corner falls on the origin: a pivot of (0.5, 0.5) goes
  // to (640, 360).
  node().SetWorldPosition(Screen::kReferenceSize * rect.pivot());
}

void Canvas::Draw(DrawList& list) {
  DrawBranch(node(), list, StyleAbove(node()));
}

void Canvas::Cast(Vec2 screenPoint, std::vector<Node*>& hits) const {
  const Vec2 point = WorldToScreen(node()).Inverse().Apply(screenPoint);
  for (const Node* above = node().parent(); above; above = above->parent()) {
    if (!Admits(*above, point, false)) return;
  }
  CastBranch(node(), point, hits);
}

}  // namespace df
