/*
 * Places the items of a list in wrapping rows and sets the rectangle's height to fit. Add, Remove
 * and a change of the rectangle's size all lead to Reload, which positions every item again from
 * scratch. Its own height change would set off the same size callback, so SetHeight raises a flag
 * that keeps Reload from calling itself.
 */
#include "core/widgets/DynamicLayout.h"

#include "engine/scene/Fields.h"

namespace df {
namespace {

constexpr float kBottomMargin = 5;

}  // namespace

void DynamicLayout::Describe(Fields& fields) {
  fields("spacing", spacing);
  fields("constraintCount", constraintCount);
  fields("preferredHeight", preferredHeight);
}

void DynamicLayout::Awake() {
  OriginHeight();
  rect().onSizeChanged.Add(Owned([this] {
    if (!_ignoreCallback) Reload();
  }));
}

float DynamicLayout::OriginHeight() {
  // Read once, before the first SetHeight can overwrite it; a later reading would take a grown
  // height for the original.
  if (!_originHeight) _originHeight = rect().sizeDelta().y;
  return *_originHeight;
}

void DynamicLayout::Add(UiRect& item) {
  item.node().SetParent(&node(), true);
  item.node().SetActive(true);
  _items.emplace_back(&item);
  Reload();
}

void DynamicLayout::Remove(UiRect& item, bool destroy) {
  // Taken off the list before Destroy, so Reload closes the gap without depending on when the node
  // is gone.
  std::erase(_items, &item);
  if (destroy) item.node().Destroy();
  Reload();
}

void DynamicLayout::Clear(bool destroy) {
  if (destroy) {
    for (UiRect* item : _items) {
      if (item) item->node().Destroy();
    }
    for (Node* child : node().Children()) child->Destroy();
  }
  _items.clear();
  // Set here directly, because Reload returns early on an empty list.
  SetHeight(OriginHeight());
}

void DynamicLayout::Reload() {
  // The loop below dereferences every entry, so null handles have to go first.
  std::erase(_items, nullptr);
  if (_items.empty()) return;

  const float width = rect().sizeDelta().x;
  float x = spacing.x;
  float rowTop = -spacing.y;
  float rowHeight = 0;
  int rowStart = 0;
  // With width 110, spacing 10 by 10 and items of 40x20, 40x30 and 40x20, the first lands at (10,
  // -30). The second raises the row to 30, which moves the first to (10, -40), and lands at (60,
  // -40). The third would end past 110, so it wraps to (10, -70). The height becomes 20 + 50 + 5 =
  // 75, if the original is not larger.
  for (int i = 0; i < count(); ++i) {
    const Vec2 size = _items[i]->sizeDelta();
    if (x + size.x + spacing.x > width || (constraintCount > 0 && i - rowStart >= constraintCount)) {
      rowTop -= std::exchange(rowHeight, 0) + spacing.y;
      rowStart = i;
      x = spacing.x;
    }
    if (size.y > rowHeight) {
      rowHeight = size.y;
      for (int earlier = rowStart; earlier < i; ++earlier) {
        _items[earlier]->SetAnchoredPosition({_items[earlier]->anchoredPosition().x, rowTop - rowHeight});
      }
    }
    _items[i]->SetAnchoredPosition({x, rowTop - rowHeight});
    x += size.x + spacing.x;
  }
  SetHeight(preferredHeight ? std::max(OriginHeight(), rowHeight - rowTop + kBottomMargin) : OriginHeight());
}

void DynamicLayout::SetHeight(float height) {
  _ignoreCallback = true;
  rect().SetSizeDelta({rect().sizeDelta().x, height});
  _ignoreCallback = false;
}

}  // namespace df
