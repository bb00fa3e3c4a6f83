#pragma once

#include <memory>
#include <string>

#include "engine/window/Picture.h"

struct SDL_Renderer;

namespace df {

class DrawList;

/// The game's window and the device that paints it. One exists at a time.
class Window {
 public:
  enum class Kind {
    Desktop,
    /// Paints as the desktop's does, but needs no display.
    Offscreen,
    /// Like Offscreen, and loads no graphics driver either. Sprites come out unfiltered.
    Software
  };

  /// Throws an Error when it cannot be opened.
  explicit Window(Kind kind, const std::string& title = {});
  ~Window();

  /// Hands what has happened to Input and Screen. False once the user has asked to quit.
  bool ReadEvents();

  void Paint(const DrawList& list);
  /// Paints the list and shows it between black bars.
  void Show(const DrawList& list);
  /// What was painted last.
  Picture ReadBack();

  SDL_Renderer* renderer() const;

 private:
  struct Parts;
  std::unique_ptr<Parts> _parts;
};

}  // namespace df
