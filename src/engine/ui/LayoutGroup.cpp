/*
 * Places a node's active children in a line or a grid, one axis at a time. A group takes its
 * children from Items, works out their extents, asks Lead where to begin and hands offsets to Put,
 * which turns them into rectangle coordinates. Its own wish is built from its children's extents
 * or its cells, so groups can nest.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/scene/Fields.h"

namespace df {
namespace {

constexpr Vec2 kTopLeft{0, 1};

const LayoutElement* ElementOf(const UiRect& item) {
  const auto* element = item.node().Get<LayoutElement>();
  return element && element->enabled() ? element : nullptr;
}

/// Whether the item's own components say how large it is to be.
bool SizesItself(const UiRect& item, Axis axis) {
  const auto* fitter = item.node().Get<SizeFitter>();
  const auto* element = ElementOf(item);
  return (fitter && fitter->enabled() && fitter->Fits(axis)) ||
         (element && element->preferredSize[axis] >= 0);
}

}  // namespace

void LayoutGroup::Describe(Fields& fields) {
  fields("padding", padding);
  fields("align", align);
}

std::vector<UiRect*> LayoutGroup::Items() const {
  std::vector<UiRect*> items;
  for (int i = 0; i < node().childCount(); ++i) {
    UiRect* item = node().child(i).active() ? UiRect::Of(node().child(i)) : nullptr;
    if (!item || item->node().isDoomed()) continue;
    if (const auto* element = ElementOf(*item); !element || !element->ignoreLayout) items.push_back(item);
  }
  return items;
}

// Fractions count from the bottom, so the y side is turned round to measure from the top. Room 300
// and a block of 100 at fraction 0.5 give 100; a block of 400 there gives -50.
float LayoutGroup::Lead(Axis axis, float extent) const {
  const float side = align.fraction.value_or(kTopLeft)[axis];
  return (Room(axis) - extent) * (axis == kAxisX ? side : 1 - side);
}

// Anchored at the top left, an item keeps its size when the group grows, and code can read its place in the
// list.
void LayoutGroup::Put(UiRect& item, Axis axis, float offset, float extent) const {
  if (item.anchors() != Anchors::At(kTopLeft)) {
    // Read before the anchors change and written back as the size delta, which is the whole size
    // once both anchors share a point.
    const Vec2 size = item.size();
    item.SetAnchors(kTopLeft, kTopLeft);
    item.SetSizeDelta(size);
  }
  const Bounds inside = padding.Shrink(rect().localBounds());
  // The y axis points up: with the inside reaching from 0 to 200, offset 30 and extent 50 start
  // the item at 120.
  item.SetSpan(axis, axis == kAxisX ? inside.min.x + offset : inside.max.y - offset - extent, extent);
}

void LineLayout::Describe(Fields& fields) {
  LayoutGroup::Describe(fields);
  fields("spacing", spacing);
  fields("childWidth", childWidth);
  fields("childHeight", childHeight);
}

float LineLayout::ExtentOf(const UiRect& item, Axis axis) const {
  // A child that sizes itself is asked for its wish, not its present size, because its own fitter
  // runs after this layout.
  if (sizing(axis) != Sizing::Own || SizesItself(item, axis)) return Layout::PreferredExtent(item, axis);
  const auto* element = ElementOf(item);
  if (!element) return item.size()[axis];
  // A flexible item's present size is last frame's result, and so cannot be its wish.
  const bool flexes = axis == _direction && element->flexible > 0;
  return std::max(flexes ? 0 : item.size()[axis], element->minSize[axis]);
}

float LineLayout::PreferredExtent(Axis axis) {
  const auto items = Items();
  float extent = axis == _direction ? Gaps(items.size()) : 0;
  for (const UiRect* item : items) {
    const float own = ExtentOf(*item, axis);
    extent = axis == _direction ? extent + own : std::max(extent, own);
  }
  return extent + padding.total()[axis];
}

void LineLayout::Arrange(Axis axis) {
  if (axis == _direction) return ArrangeAlong(Items());
  for (UiRect* item : Items()) {
    const float extent = sizing(axis) == Sizing::Fill ? Room(axis) : ExtentOf(*item, axis);
    Put(*item, axis, Lead(axis, extent), extent);
  }
}

void LineLayout::ArrangeAlong(const std::vector<UiRect*>& items) const {
  struct Slot {
    UiRect* item;
    float extent, share;
  };
  std::vector<Slot> slots;
  float used = Gaps(items.size());
  float shares = 0;
  for (UiRect* item : items) {
    const auto* element = ElementOf(*item);
    const Slot slot = sizing(_direction) == Sizing::Fill
                          ? Slot{item, 0, 1}
                          : Slot{item, ExtentOf(*item, _direction), element ? element->flexible : 0};
    used += slot.extent;
    shares += slot.share;
    slots.push_back(slot);
  }

  // Shares are relative to their sum. With room 330, spacing 10 and items of 50 and 70 that flex
  // by 1 and 3, 200 is left, so a share is 50 and the items become 100 and 220. With too little
  // room a share is 0 and nothing shrinks.
  const float perShare = shares > 0 ? std::max(0.f, Room(_direction) - used) / shares : 0;
  float offset = Lead(_direction, used + perShare * shares);
  for (const Slot& slot : slots) {
    const float extent = slot.extent + perShare * slot.share;
    Put(*slot.item, _direction, offset, extent);
    offset += extent + spacing;
  }
}

void GridLayout::Describe(Fields& fields) {
  LayoutGroup::Describe(fields);
  fields("cellSize", cellSize);
  fields("spacing", spacing);
  fields("columns", columns);
}

int GridLayout::ColumnCount() const {
  if (columns > 0) return columns;
  constexpr float kRoundingAllowance = 0.01f;
  // A row has one gap fewer than cells, hence the added spacing: room 320, cell 100 and spacing 10
  // give 330 / 110 = 3 columns. The lower limits of 1 prevent division by zero here and in the
  // callers.
  return std::max(
      1, FloorToInt((Room(kAxisX) + spacing.x + kRoundingAllowance) / std::max(cellSize.x + spacing.x, 1.f)));
}

float GridLayout::BlockExtent(Axis axis, int itemCount) const {
  if (itemCount == 0) return 0;
  // Rows round up: 7 items in 3 columns take 6 / 3 + 1 = 3.
  const int cells = axis == kAxisX ? std::min(itemCount, ColumnCount()) : (itemCount - 1) / ColumnCount() + 1;
  return static_cast<float>(cells) * (cellSize + spacing)[axis] - spacing[axis];
}

float GridLayout::PreferredExtent(Axis axis) {
  return BlockExtent(axis, static_cast<int>(Items().size())) + padding.total()[axis];
}

void GridLayout::Arrange(Axis axis) {
  const auto items = Items();
  const int count = static_cast<int>(items.size());
  const int perRow = ColumnCount();
  const float lead = Lead(axis, BlockExtent(axis, count));
  for (int i = 0; i < count; ++i) {
    // Item 4 with 3 to a row lands in column 1 of row 1, both counted from 0.
    const int cell = axis == kAxisX ? i % perRow : i / perRow;
    Put(*items[i], axis, lead + static_cast<float>(cell) * (cellSize + spacing)[axis], cellSize[axis]);
  }
}

}  // namespace df
