#pragma once

#include "engine/base/Math.h"
#include "engine/base/Object.h"

namespace df {

class Node;

/// What a finger or the mouse is doing. Positions are screen points (see Screen.h).
struct PointerEvent {
  /// As in Input::pointers().
  int pointerId = -1;
  Vec2 position{0};
  Vec2 delta{0};
  Vec2 pressPosition{0};
  /// Notches, for OnWheel.
  Vec2 wheel{0};
  /// The topmost element under the pointer now.
  Handle<Node> target;

  /// The position in the coordinates of a node on a canvas.
  Vec2 PositionIn(const Node& node) const;
};

// A component takes pointer events by deriving from these as well. An event starts at the topmost graphic
// under the pointer and rises to the first node that has an enabled handler of its kind.

/// The release goes to whoever took the press, wherever the pointer is by then.
class PressHandler {
 public:
  virtual void OnPointerDown(const PointerEvent&) {}
  /// Also comes when another node's drag takes the pointer away.
  virtual void OnPointerUp(const PointerEvent&) {}
  /// After a release over the pressed node, unless the pointer was dragging something.
  virtual void OnPointerClick(const PointerEvent&) {}

 protected:
  ~PressHandler() = default;
};

/// Unlike the other events, these reach every node from the graphic upwards.
class HoverHandler {
 public:
  virtual void OnPointerEnter(const PointerEvent&) {}
  virtual void OnPointerExit(const PointerEvent&) {}

 protected:
  ~HoverHandler() = default;
};

/// A drag begins once the pointer is a little way from where it went down.
class DragHandler {
 public:
  /// At the press that may become a drag.
  virtual void OnGrab(const PointerEvent&) {}
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnEndDrag(const PointerEvent&) {}

 protected:
  ~DragHandler() = default;
};

/// Takes the turns of the mouse wheel.
class WheelHandler {
 public:
  virtual void OnWheel(const PointerEvent&) = 0;

 protected:
  ~WheelHandler() = default;
};

}  // namespace df
