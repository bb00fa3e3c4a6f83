#pragma once

#include <deque>
#include <functional>

#include "engine/ui/ScrollBar.h"

namespace df {

/// A scrolling list of equal rows that keeps only those in view alive, and reuses the others. Rows are placed
/// from the top left corner, so their template is anchored there.
class UITableView : public UiComponent {
 public:
  /// Fills a row object each time its row comes into view.
  using ItemDelegate = Callback<void(int index, Node& row)>;
  using OnClickDelegate = Callback<void(int index)>;

  Handle<Node> rowTemplate;
  /// A row's extent along the scroll axis.
  int rowHeight = 0;
  bool vertical = true;
  Handle<ScrollBar> scrollBar;
  bool masking = true;
  bool showMaskGraphic = true;
  bool scrollable = true;

  /// Builds the content area, scroll view and mask, once.
  virtual void Prepare();
  virtual void Initialize(int count, ItemDelegate binder, OnClickDelegate onClick = nullptr);
  /// Binds every visible row afresh.
  virtual void ReloadData();
  void Reload(int count);
  /// To be called after the view was resized.
  void UpdateSize();
  void ScrollsToTop();
  void ScrollsToBottom();
  /// The first shown row object that matches, or null.
  Node* FindItem(const std::function<bool(Node&)>& matches) const;

  void Describe(Fields& fields) override;
  void Awake() override { Prepare(); }

 protected:
  /// Makes the rows from `newStart` up to `newEnd` the shown ones.
  virtual void Refresh(int newStart, int newEnd);
  void OnScrollUpdated();

 private:
  void CreateContent();
  void AddScrollView();
  void RecycleOutside(int newStart, int newEnd);
  Node& ShowRow(int row);

  Handle<UiRect> _contentView;
  /// Position k shows row `_start` + k.
  std::deque<Handle<Node>> _cells;
  std::deque<Handle<Node>> _recycleCells;
  bool _initialized = false;
  int _count = 0;
  ItemDelegate _delegate;
  OnClickDelegate _onClick;
  int _start = 0;
  int _end = -1;
  Vec2 _size{0};
};

}  // namespace df
