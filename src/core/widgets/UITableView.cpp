/*
 * Shows a long list with few row objects. Scrolling, Reload and UpdateSize all end in
 * OnScrollUpdated, which turns the scroll position into a range of row numbers and hands it to
 * Refresh. Rows that leave the range are switched off and queued; rows that enter it take an
 * object from that queue, or a new copy of the template when it is empty. Initialize has to come
 * before any rows are shown, since it sets the binder, the count and the cached view size.
 */
#include "core/widgets/UITableView.h"

#include "engine/scene/Fields.h"
#include "engine/scene/Scene.h"
#include "engine/templates/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollView.h"

namespace df {

void UITableView::Describe(Fields& fields) {
  fields("rowTemplate", rowTemplate);
  fields("rowHeight", rowHeight);
  fields("vertical", vertical);
  fields("scrollBar", scrollBar);
  fields("masking", masking);
  fields("showMaskGraphic", showMaskGraphic);
  fields("scrollable", scrollable);
}

void UITableView::Prepare() {
  // Awake and Initialize both come here, so only the first call may build.
  if (std::exchange(_initialized, true)) return;
  if (rowTemplate) rowTemplate->SetActive(false);
  CreateContent();
  AddScrollView();
  node().GetOrAdd<Image>();
  if (masking) node().GetOrAdd<Mask>().showGraphic = showMaskGraphic;
}

void UITableView::CreateContent() {
  constexpr Vec2 kTopLeft{0, 1};
  _contentView = &Scene::CreateNode("Content", &node()).Add<UiRect>();
  _contentView->SetAnchors(vertical ? kTopLeft : Vec2(0, 0), vertical ? Vec2(1, 1) : kTopLeft);
  _contentView->SetPivot(kTopLeft);
  // A bar inside the view has to stay above the rows.
  if (scrollBar && scrollBar->node().parent() == &node()) scrollBar->node().BringToFront();
}

void UITableView::AddScrollView() {
  auto& view = node().Add<ScrollView>();
  view.horizontal = scrollable && !vertical;
  view.vertical = scrollable && vertical;
  view.content = _contentView;
  if (scrollable) (vertical ? view.verticalBar : view.horizontalBar) = scrollBar;
  view.onValueChanged.Add(Owned([this](Vec2) { OnScrollUpdated(); }));
}

void UITableView::Initialize(int count, ItemDelegate binder, OnClickDelegate onClick) {
  Prepare();
  _delegate = std::move(binder);
  _onClick = std::move(onClick);
  _size = rect().size();
  Reload(count);
}

void UITableView::Reload(int count) {
  _count = std::max(0, count);
  ReloadData();
}

void UITableView::ReloadData() {
  // The empty range recycles every cell. With `_start` and `_end` reset as well, Refresh takes no
  // row for already shown and binds each one again.
  RecycleOutside(0, 0);
  _start = 0;
  _end = -1;
  OnScrollUpdated();
}

void UITableView::UpdateSize() {
  _size = rect().size();
  OnScrollUpdated();
}

void UITableView::ScrollsToTop() {
  _contentView->SetAnchoredPosition(Vec2(0));
}

// Content 1000 high in a view of 250 moves to 750; content shorter than the view stays at 0.
void UITableView::ScrollsToBottom() {
  _contentView->SetAnchoredPosition({0, std::max(0.f, _contentView->sizeDelta().y - rect().size().y)});
}

Node* UITableView::FindItem(const std::function<bool(Node&)>& matches) const {
  const auto found = std::ranges::find_if(_cells, [&](const Handle<Node>& cell) { return matches(*cell); });
  return found == _cells.end() ? nullptr : found->get();
}

// With rows of 100, a view 250 high and a scroll of 120, the edges are 120 and 370, so rows 1 to 3
// are shown and Refresh gets 1 and 4. A count of 0 gives the empty range 0 to 0.
void UITableView::OnScrollUpdated() {
  if (rowHeight <= 0) throw Error("{} needs a positive rowHeight", node().Path());
  const Vec2 position = _contentView->anchoredPosition();
  const float nearEdge = vertical ? position.y : -position.x;
  const float farEdge = nearEdge + (vertical ? _size.y : _size.x);
  Refresh(std::max(0, TruncateToInt(nearEdge / static_cast<float>(rowHeight))),
          std::min(TruncateToInt(farEdge) / rowHeight, _count - 1) + 1);
}

void UITableView::Refresh(int newStart, int newEnd) {
  RecycleOutside(newStart, newEnd);
  for (int row = newStart; row < newEnd; ++row) {
    if (row >= _start && row < _end) continue;
    const Handle<Node> cell = &ShowRow(row);
    // Rows come in ascending order and kept cells stay in sequence, so all earlier rows are
    // already in place: going from rows 3-5 to 2-4 puts row 2 before 3 and 4.
    _cells.insert(_cells.begin() + (row - newStart), cell);
  }
  _start = newStart;
  _end = newEnd;

  const float length = static_cast<float>(_count) * static_cast<float>(rowHeight);
  _contentView->SetSizeDelta(vertical ? Vec2(0, length) : Vec2(length, 0));
}

void UITableView::RecycleOutside(int newStart, int newEnd) {
  int row = _start;
  // `_cells` is emptied first, so that the cells that stay can be put back in their old order.
  for (const auto& cell : std::exchange(_cells, {})) {
    const bool stays = row >= newStart && row < newEnd;
    if (!stays) cell->SetActive(false);
    (stays ? _cells : _recycleCells).push_back(cell);
    ++row;
  }
}

Node& UITableView::ShowRow(int row) {
  if (_recycleCells.empty()) _recycleCells.emplace_back(&Instantiate(rowTemplate, &_contentView->node()));
  Node& cell = *_recycleCells.front();
  _recycleCells.pop_front();
  cell.SetActive(true);

  const float offset = static_cast<float>(row) * static_cast<float>(rowHeight);
  cell.Require<UiRect>().SetAnchoredPosition(vertical ? Vec2(0, -offset) : Vec2(offset, 0));
  if (auto* button = cell.Get<Button>(); button && _onClick) {
    // A reused cell still carries the listener of the row it showed before, which would report the
    // wrong index.
    button->onClick.RemoveAllListeners();
    button->onClick.Add(Owned([this, row] { _onClick(row); }));
  }
  Guard("binding a row", [&] { _delegate(row, cell); });
  return cell;
}

}  // namespace df
