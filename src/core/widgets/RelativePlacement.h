#pragma once

#include "engine/ui/Layout.h"

namespace df {

/// Keeps its rectangle in some relation to another one, in every layout pass. It sees this frame's size of a
/// fitted target that comes before it in the tree, and last frame's of one that comes later.
class RectFollower : public LayoutController {
 public:
  Handle<UiRect> target;

  /// Does nothing without a target.
  void Reload();

  void Describe(Fields& fields) override;
  void Arrange(Axis) override { Reload(); }

 protected:
  virtual void Follow() = 0;
};

/// Stays just past the target's far edges.
class Padding : public RectFollower {
 public:
  Vec2 padding{0};
  bool xPadding = true, yPadding = true;

  void Describe(Fields& fields) override;

 protected:
  void Follow() override;
};

/// Stays as large as the target plus a border.
class Border : public RectFollower {
 public:
  Vec2 border{0};
  bool xBorder = true, yBorder = true;

  void Describe(Fields& fields) override;

 protected:
  void Follow() override;
};

/// Stays at a distance from the target, to which its own size may be added.
class DistanceOf : public RectFollower {
 public:
  Vec2 distance{0};
  bool containWidth = false, containHeight = false;

  void Describe(Fields& fields) override;

 protected:
  void Follow() override;
};

/// Puts its rectangle on a circle around another one, whenever one of its setters is called.
class UICirclePosition : public UiComponent {
 public:
  Handle<UiRect> circleFrom;
  float distance = 0;
  /// Degrees, counter-clockwise from the right.
  float angle = 0;
  Vec2 offset{0};

  void SetDistance(float value);
  void SetAngle(float value);
  void SetOffset(Vec2 value);
  void UpdatePosition();

  void Describe(Fields& fields) override;
};

}  // namespace df
