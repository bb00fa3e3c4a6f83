#pragma once

#include <string>

namespace df {

/// What tells one of our programs from another.
struct Program {
  std::string title;
  std::string firstScene;
  /// The link it was started with, if any.
  std::string deepLink;
  /// Whether it keeps other copies of itself off its data folder: then a second copy shows this scene for a
  /// few seconds instead, and leaves.
  std::string sceneWhenAlreadyRunning;

  /// Opens the window and plays until it is closed. Returns the process's exit code.
  int Run() const;
};

}  // namespace df
