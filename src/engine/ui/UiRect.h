#pragma once

#include <optional>

#include "engine/base/TextCodec.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"

namespace df {

/// Indexes a Vec2.
enum Axis : int { kAxisX, kAxisY };

/// Two corners inside a parent, as fractions of it from its lower left.
struct Anchors {
  Vec2 min{0.5f}, max{0.5f};

  static Anchors At(Vec2 point) { return {point, point}; }
  bool operator==(const Anchors&) const = default;
};

/// Room kept free inside the four edges of a box.
struct Insets {
  float left = 0, top = 0, right = 0, bottom = 0;

  Vec2 total() const { return {left + right, top + bottom}; }
  Bounds Shrink(const Bounds& box) const {
    return {box.min + Vec2(left, bottom), box.max - Vec2(right, top)};
  }
};

/// A point of a box as fractions from its lower left, or none to leave the choice to the box.
struct Spot {
  std::optional<Vec2> fraction;
};

/// "top-left", "center", "stretch", "bottom-stretch", "stretch-right" and so on, "x y", or "minX minY maxX
/// maxY".
template <>
struct TextCodec<Anchors> {
  static Anchors Parse(std::string_view text);
};

/// "all", "horizontal vertical" or "left top right bottom".
template <>
struct TextCodec<Insets> {
  static Insets Parse(std::string_view text);
};

/// Written like an anchor.
template <>
struct TextCodec<Spot> {
  static Spot Parse(std::string_view text);
};

/// The rectangle of an interface element, hung in the nearest rectangle above it. The node sits on its pivot:
/// moving the node changes the anchored position, and the other way round.
class UiRect final : public Component {
 public:
  Event<> onSizeChanged;

  /// The node's rectangle or null; quicker than Node::Get.
  static UiRect* Of(const Node& node);

  const Anchors& anchors() const { return _anchors; }
  Vec2 anchorMin() const { return _anchors.min; }
  Vec2 anchorMax() const { return _anchors.max; }
  Vec2 pivot() const { return _pivot.fraction.value_or((_anchors.min + _anchors.max) / 2.f); }
  /// From the anchors to the pivot.
  Vec2 anchoredPosition() const;
  /// How much larger it is than the box between its anchors: simply its size, unless it stretches.
  Vec2 sizeDelta() const { return _sizeDelta; }

  /// The pivot stays as it is.
  void SetAnchors(Vec2 min, Vec2 max);
  void SetPivot(Vec2 pivot);
  void SetAnchoredPosition(Vec2 position);
  void SetSizeDelta(Vec2 sizeDelta);
  /// Sets the real size on one axis, whatever the anchors.
  void SetExtent(Axis axis, float extent);
  /// Covers `from` to `from + extent` of the parent's coordinates on one axis.
  void SetSpan(Axis axis, float from, float extent);

  Vec2 size() const { return localBounds().size(); }
  /// In the node's own coordinates.
  Bounds localBounds() const;
  /// The upright box around it in the coordinates of another node, or of its canvas when that is null.
  Bounds BoundsIn(const Node* space) const;
  bool ContainsWorldPoint(Vec2 point) const;
  /// The nearest rectangle above it, or null.
  UiRect* parentRect() const;

  /// Brings the node's position up to date, and after a change of size those of the rectangles below.
  void Place();

  void Describe(Fields& fields) override;
  void OnEnable() override { Place(); }
  void OnFieldsChanged() override { Place(); }
  void OnParentChanged(bool keptWorldPosition) override;

 private:
  /// The box between the anchors, in the parent's coordinates.
  Bounds AnchorBox() const;
  Vec2 AnchorPoint() const;
  Vec2 nodeDrift() const;
  void AbsorbNodeDrift();
  Vec2 Checked(Vec2 value) const;

  Anchors _anchors;
  Spot _pivot;
  /// Taken off the parent before the anchors are found in it.
  Insets _margins;
  Vec2 _anchoredPosition{0};
  Vec2 _sizeDelta{0};
  /// Where Place left the node; any difference is a move by someone else.
  Vec2 _placedAt{0};
  std::optional<Bounds> _placedBounds;
};

}  // namespace df
