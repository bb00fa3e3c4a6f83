#pragma once

#include "engine/ui/UiRect.h"

namespace df {

/// How a branch of a canvas is painted, on top of what its graphics say themselves.
struct UiStyle {
  Color tint;
  /// Applied after the nodes' world transforms. It moves only the picture, not what takes touches.
  Affine warp;
};

/// A component that works on its node's rectangle.
class UiComponent : public Component {
 public:
  /// A node that has none gets one.
  UiRect& rect() const;

  /// Changes the look of this node and all below it.
  virtual void Restyle(UiStyle&) const {}
  /// False keeps a pointer at this place off this node and all below it.
  virtual bool Admits(Vec2 /*worldPoint*/) const { return true; }
};

/// Tells layouts and size fitters how large its node would like to be. It is asked every frame, widths first,
/// so a height may depend on the rectangle's width.
class LayoutSource {
 public:
  virtual float PreferredExtent(Axis axis) = 0;

 protected:
  ~LayoutSource() = default;
};

}  // namespace df
