#pragma once

#include <optional>
#include <vector>

#include "engine/ui/UiComponent.h"

namespace df {

/// Flows items from left to right in rows that wrap, and grows to hold them. The items are anchored at its
/// top left corner and have their pivots at their own bottom left.
class DynamicLayout : public UiComponent {
 public:
  /// Between items and rows, and before the first of each.
  Vec2 spacing{0};
  /// The most items in a row; 0 is no limit.
  int constraintCount = 0;
  /// Whether its height grows with the rows.
  bool preferredHeight = true;

  void Add(UiRect& item);
  void Remove(UiRect& item, bool destroy);
  /// `destroy` also takes the children that were never added.
  void Clear(bool destroy);
  /// Null outside the list.
  UiRect* Item(int index) const { return index >= 0 && index < count() ? _items[index].get() : nullptr; }
  int count() const { return static_cast<int>(_items.size()); }
  void Reload();

  void Describe(Fields& fields) override;
  void Awake() override;

 private:
  /// The height it was made with, which is its least.
  float OriginHeight();
  void SetHeight(float height);

  std::vector<Handle<UiRect>> _items;
  std::optional<float> _originHeight;
  bool _ignoreCallback = false;
};

}  // namespace df
