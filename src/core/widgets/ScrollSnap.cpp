/*
 * Moves a strip of equally spaced pages so that one page comes to rest in place. The end of a drag
 * or a delayed SetIndex leads to Select, which stores the page and its goal position; Update then
 * glides there frame by frame. While a drag lasts, Update reports the nearest page instead and
 * leaves the strip alone.
 */
#include "core/widgets/ScrollSnap.h"

#include "engine/base/Time.h"
#include "engine/scene/Fields.h"
#include "engine/ui/ScrollView.h"

namespace df {
namespace {

constexpr float kGlideRate = 10;
constexpr float kArrivalDistance = 0.1f;
constexpr float kSelectDelay = 0.1f;

}  // namespace

void ScrollSnap::Describe(Fields& fields) {
  fields("rect", rect);
  fields("content", content);
  fields("snapWidth", snapWidth);
  fields.Operation("SetIndex", &ScrollSnap::SetIndex);
}

void ScrollSnap::Reload() {
  // Leaves one snapWidth of travel per page after the first: a view of 300 with four pages 100
  // apart gives 600, so 300 to scroll.
  const float width =
      rect->sizeDelta().x + static_cast<float>(snapWidth * (content->node().childCount() - 1));
  content->SetSizeDelta({width, content->sizeDelta().y});
}

int ScrollSnap::NearestPage() const {
  if (snapWidth <= 0) throw Error("{} needs a positive snapWidth", node().Path());
  // The strip moves left as pages advance, hence the minus: at x = -130 with snapWidth 100, 1.3
  // rounds to page 1.
  const int page = RoundToInt(-content->anchoredPosition().x / static_cast<float>(snapWidth));
  // The outer max comes last, so a strip without children gives 0 and not -1.
  return std::max(0, std::min(page, content->node().childCount() - 1));
}

void ScrollSnap::SetIndex(int idx) {
  StartRoutine(SelectSoon(idx));
}

Routine ScrollSnap::SelectSoon(int page) {
  co_await Seconds(kSelectDelay);
  Select(page);
}

void ScrollSnap::OnEndDrag(const PointerEvent&) {
  _dragging = false;
  const int page = NearestPage();
  // Called before Select, so index() still gives the previous page inside the callback.
  _callback(page);
  Select(page);
}

void ScrollSnap::Select(int page) {
  _index = page;
  _goalPosition = -static_cast<float>(page) * static_cast<float>(snapWidth);
  _moving = true;
}

void ScrollSnap::Update() {
  if (_dragging) {
    _scrollCallback(NearestPage());
  } else if (_moving) {
    Glide();
  }
}

void ScrollSnap::Glide() {
  // A view that went on coasting would carry the strip off its page.
  if (auto* view = node().Get<ScrollView>()) view->StopMovement();
  const Vec2 position = content->anchoredPosition();
  // Covers a share of what remains, about a sixth per frame at 60 frames a second, so the strip
  // slows as it nears the goal.
  const float x = Lerp(position.x, _goalPosition, Time::delta() * kGlideRate);
  // Such steps shrink without quite arriving, so within 0.1 the strip is put exactly on the goal
  // and the glide ends.
  _moving = std::abs(x - _goalPosition) >= kArrivalDistance;
  content->SetAnchoredPosition({_moving ? x : _goalPosition, position.y});
}

}  // namespace df
