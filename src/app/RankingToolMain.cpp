/*
 * Names no already-running scene, so this program neither locks the data folder nor writes
 * preferences.
 */
#include "app/Program.h"

int main() {
  return df::Program{.title = "Deepfloor ranking", .firstScene = "Scene_RankingTool"}.Run();
}
