#pragma once

#include <string>

namespace df {

/// What tells one of our programs from another.
struct Program {
  std::string title;
  std::string firstScene;
  /// The link it was started with, if any.
  std::string deepLink;
  /// Set for the game, which owns its data folder: it keeps other copies of itself off it, and it alone
  /// writes the preferences there. A second copy shows this scene for a few seconds instead, and leaves.
  /// Empty for the programs that run beside the game.
  std::string sceneWhenAlreadyRunning;
  /// What such a program shows instead when its data folder cannot be opened, and so not kept to itself.
  std::string sceneWhenFolderUnusable;

  /// Opens the window and plays until it is closed. Returns the process's exit code.
  int Run() const;
};

}  // namespace df
