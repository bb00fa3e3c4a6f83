#pragma once

#include <optional>

#include "engine/ui/PointerEvent.h"
#include "engine/ui/ScrollBar.h"

namespace df {

/// Moves a content rectangle behind a viewport by dragging, the wheel or bars. It runs on unscaled time.
class ScrollView : public UiComponent, public DragHandler, public WheelHandler {
 public:
  /// What happens at the ends of the content.
  enum class Movement { Elastic, Clamped, Unrestricted };

  Handle<UiRect> content;
  /// The view's own rectangle when there is none.
  Handle<UiRect> viewport;
  bool horizontal = false;
  bool vertical = true;
  Movement movement = Movement::Elastic;
  bool inertia = true;
  /// Units for one notch.
  float wheelStep = 60;
  Handle<ScrollBar> horizontalBar, verticalBar;
  /// Units a second.
  Vec2 velocity{0};
  /// Carries the normalised position, once in each frame in which the content moved or a size changed.
  Event<Vec2> onValueChanged;

  /// (0, 0) shows the lower left of the content and (1, 1) its upper right.
  Vec2 normalizedPosition() const;
  void SetNormalizedPosition(Axis axis, float value);
  void ScrollToTop() { SetNormalizedPosition(kAxisY, 1); }
  /// Scrolls no further than it takes to show a rectangle of the content.
  void Reveal(const UiRect& item);
  void StopMovement() { velocity = Vec2(0); }
  bool dragging() const { return _drag.has_value(); }

  void Describe(Fields& fields) override;
  void Start() override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnGrab(const PointerEvent&) override { StopMovement(); }
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;
  void OnWheel(const PointerEvent& event) override;

 private:
  struct Drag {
    int pointerId;
    Vec2 pointerStart, contentStart;
  };
  /// The viewport and the content in the viewport's coordinates. The content is padded to fill the viewport.
  struct Frame {
    Bounds view{}, content{};

    Vec2 slack() const { return content.size() - view.size(); }
    bool operator==(const Frame&) const = default;
  };

  UiRect& view() const { return viewport ? *viewport : rect(); }
  Vec2 freeAxes() const { return {horizontal ? 1 : 0, vertical ? 1 : 0}; }
  Frame Measure() const;
  /// How far the content would be beyond its ends after moving by `shift`.
  Vec2 Overshoot(Vec2 shift = Vec2(0)) const;
  void Shift(Vec2 shift) { content->SetAnchoredPosition(content->anchoredPosition() + shift); }
  void ShiftWithinEnds(Vec2 shift);
  void Coast();
  void Report();

  std::optional<Drag> _drag;
  Vec2 _lastPosition{0};
  Frame _reported;
};

}  // namespace df
