#pragma once

#include <map>
#include <vector>

#include "engine/ui/PointerEvent.h"

namespace df {

struct Pointer;

/// The service that turns fingers and the mouse into events on the elements under them.
class Pointers {
 public:
  /// The nodes whose graphics take a touch at this screen point, from front to back.
  static std::vector<Node*> Cast(Vec2 screenPoint);
  /// The screen point of the oldest pointer that is down, or else of the mouse.
  static Vec2 position();

  /// The Engine calls this once a frame.
  void Update();

 private:
  /// What is remembered of one pointer.
  struct Track {
    PointerEvent event;
    /// The element under it and that one's ancestors.
    std::vector<Handle<Node>> hovered;
    Handle<Node> pressed, grabbed;
    bool dragging = false;
  };

  void Follow(const Pointer& pointer);
  void FollowFreeMouse();
  static void MoveTo(Track& track, Vec2 position);
  static void Hover(Track& track, Node* target);
  static void Press(Track& track);
  static void Drag(Track& track);
  static void Release(Track& track);

  std::map<int, Track> _tracks;
};

}  // namespace df
