/*
 * Starts the game at its logo scene and passes the first command-line argument on as a deep link.
 */
#include "app/Program.h"

int main(int argc, char** argv) {
  return df::Program{.title = "Deepfloor",
                     .firstScene = "Scene_Logo",
                     .deepLink = argc > 1 ? argv[1] : "",
                     .sceneWhenAlreadyRunning = "Scene_AlreadyRunning",
                     .sceneWhenFolderUnusable = "Scene_FolderUnusable"}
      .Run();
}
