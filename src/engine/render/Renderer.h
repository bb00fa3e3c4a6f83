#pragma once

#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace df {

class DrawList;

/// A component that draws. The world is painted by rising `sortingOrder`, then from far to near (larger z
/// first), then in the order of the tree. A subclass that describes fields calls Renderer::Describe too.
class Renderer : public Component {
 public:
  int sortingOrder = 0;
  Material material;

  void Describe(Fields& fields) override;

  /// Called for each picture while active and enabled. Frames may be stepped without being drawn, so it must
  /// change nothing that the game can notice.
  virtual void Draw(DrawList& list) = 0;
  /// True puts it over the whole world, in the screen's 1280x720 units with the origin at the lower left.
  /// There only `sortingOrder` and the tree decide the order, and no camera is needed.
  virtual bool drawsOnScreen() const { return false; }
};

/// Makes the renderers on and below its node one object: they are ordered among themselves, and take their
/// place in the world together, by this `sortingOrder` and this node's depth.
class SortingGroup : public Component {
 public:
  int sortingOrder = 0;

  void Describe(Fields& fields) override;
};

}  // namespace df
