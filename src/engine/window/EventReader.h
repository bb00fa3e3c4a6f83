#pragma once

#include <vector>

#include "engine/input/Input.h"
#include "engine/window/Sdl.h"

namespace df {

/// Turns a window's events into Input, and keeps its text entry in step with what Input was asked for.
class EventReader {
 public:
  explicit EventReader(SDL_Window* window);

  /// False once the user has asked to quit.
  bool ReadAll();

 private:
  void Read(const SDL_Event& event);
  void ReadFinger(const SDL_TouchFingerEvent& finger);
  void MoveMouse(int x, int y) const;
  void FollowTextArea();
  /// On a dense display, the window's own coordinates are coarser than its pixels.
  Vec2 PixelsPerPoint() const;

  SDL_Window* _window;
  std::optional<Bounds> _textArea;
  /// A finger's place in this list is its id; lifted fingers leave a gap.
  std::vector<std::optional<SDL_FingerID>> _fingers;
};

}  // namespace df
