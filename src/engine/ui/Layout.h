#pragma once

#include "engine/ui/UiComponent.h"

namespace df {

/// Sizes or places rectangles. Those on a canvas run every frame after LateUpdate: all widths, then all
/// heights.
class LayoutController : public UiComponent {
 public:
  virtual void Arrange(Axis axis) = 0;
};

/// Overrides what layouts and fitters think of its node.
class LayoutElement final : public UiComponent {
 public:
  bool ignoreLayout = false;
  /// A negative number leaves that axis alone.
  Vec2 minSize{-1}, preferredSize{-1}, maxSize{-1};
  /// Its share of the room left over along a row or column.
  float flexible = 0;

  void Describe(Fields& fields) override;
};

/// Gives its rectangle the size that the node's text, image or layout prefers.
class SizeFitter final : public LayoutController {
 public:
  bool horizontal = false;
  bool vertical = false;
  /// Added to the preferred size.
  Vec2 padding{0};

  bool Fits(Axis axis) const { return axis == kAxisX ? horizontal : vertical; }

  void Describe(Fields& fields) override;
  void Arrange(Axis axis) override;
};

namespace Layout {

/// Lays out the node and what is active below it now, for code that needs the sizes before the frame ends.
void Rebuild(Node& node);
/// The largest wish of the node's LayoutSources, as its LayoutElement amends it; its present size when it has
/// none.
float PreferredExtent(const UiRect& rect, Axis axis);

/// Lays out every canvas. The Engine calls this once a frame.
void Update();

}  // namespace Layout
}  // namespace df
