/*
 * Lays out node trees, once a frame from each outermost canvas. Survey gathers the enabled
 * controllers into one list, which Rebuild runs twice, for widths and then heights. As parents
 * stand before children, a layout can read the size that the one above has just given it.
 */
#include "engine/ui/Layout.h"

#include "engine/scene/Fields.h"
#include "engine/ui/Canvas.h"

namespace df {
namespace {

/// Places the active rectangles and lists the controllers, parents first. A node's fitter comes before its
/// layout, which needs the fitted size.
void Survey(const Node& node, std::vector<LayoutController*>& controllers) {
  UiRect* rect = UiRect::Of(node);
  if (rect) rect->Place();
  // An index, since the list may reallocate. With two controllers from ancestors, then a layout
  // and a fitter here, the fitter goes in at 2 and pushes the layout to 3.
  const auto firstOwn = std::ssize(controllers);
  for (int i = 0; i < node.componentCount(); ++i) {
    Component* component = &node.component(i);
    auto* controller =
        component != rect && component->enabled() ? dynamic_cast<LayoutController*>(component) : nullptr;
    if (!controller) continue;
    const bool fitter = typeid(*controller) == typeid(SizeFitter);
    controllers.insert(fitter ? controllers.begin() + firstOwn : controllers.end(), controller);
  }
  for (int i = 0; i < node.childCount(); ++i) {
    if (node.child(i).active()) Survey(node.child(i), controllers);
  }
}

}  // namespace

void LayoutElement::Describe(Fields& fields) {
  fields("ignoreLayout", ignoreLayout);
  fields("minSize", minSize);
  fields("preferredSize", preferredSize);
  fields("maxSize", maxSize);
  fields("flexible", flexible);
}

void SizeFitter::Describe(Fields& fields) {
  fields("horizontal", horizontal);
  fields("vertical", vertical);
  fields("padding", padding);
}

void SizeFitter::Arrange(Axis axis) {
  if (Fits(axis)) rect().SetExtent(axis, Layout::PreferredExtent(rect(), axis));
}

// A preferredSize replaces wish and padding alike; then the cap applies, and the minimum last, so
// it wins. A wish of 80 with padding 10 gives 90, maxSize 60 cuts that to 60, and minSize 70 lifts
// it to 70.
float Layout::PreferredExtent(const UiRect& rect, Axis axis) {
  const Node& node = rect.node();
  std::optional<float> wish;
  float padding = 0;
  for (int i = 0; i < node.componentCount(); ++i) {
    Component& component = node.component(i);
    if (!component.enabled()) continue;
    if (auto* fitter = dynamic_cast<SizeFitter*>(&component)) padding = fitter->padding[axis];
    if (auto* source = dynamic_cast<LayoutSource*>(&component)) {
      wish = std::max(wish.value_or(0), source->PreferredExtent(axis));
    }
  }
  float extent = wish ? *wish + padding : rect.size()[axis];

  const auto* element = node.Get<LayoutElement>();
  if (!element || !element->enabled()) return extent;
  if (element->preferredSize[axis] >= 0) extent = element->preferredSize[axis];
  if (element->maxSize[axis] >= 0) extent = std::min(extent, element->maxSize[axis]);
  return std::max(extent, element->minSize[axis]);
}

void Layout::Rebuild(Node& node) {
  std::vector<LayoutController*> controllers;
  Survey(node, controllers);
  // Heights may depend on widths: a grid's row count follows from the columns that fit its width.
  for (const Axis axis : {kAxisX, kAxisY}) {
    for (auto* controller : controllers) controller->Guard("layout", [&] { controller->Arrange(axis); });
  }
}

void Layout::Update() {
  for (Canvas* canvas : Canvas::All()) {
    // A nested canvas is reached through the survey of the one around it.
    if (canvas->outer()) continue;
    canvas->Guard("layout", [&] {
      canvas->FitScreen();
      Rebuild(canvas->node());
    });
  }
}

}  // namespace df
