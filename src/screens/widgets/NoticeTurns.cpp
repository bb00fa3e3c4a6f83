#include "screens/widgets/NoticeTurns.h"

#include "battle/Scene_Game.h"
#include "engine/scene/Node.h"
#include "screens/hud/GameOverPanel.h"
#include "screens/story/DialogPanel.h"
#include "screens/story/TutorialPanel.h"

namespace df {

bool NoticeTurns::Take(const Component& notice) {
  // A notice switched off with its screen has given up its turn.
  if (_holder && _holder.get() != &notice && _holder->isActiveAndEnabled()) return false;
  if (Dimmed()) return false;
  _holder = &notice;
  return true;
}

void NoticeTurns::Give(const Component& notice) {
  if (_holder.get() == &notice) _holder = {};
}

bool NoticeTurns::Dimmed() {
  const Scene_Game* game = Scene_Game::Instance;
  if (!game || !game->node().activeInHierarchy()) return false;
  const auto shows = [](const auto& panel) { return panel && panel->node().activeInHierarchy(); };
  return game->paused() || shows(game->dialogPanel) || shows(game->tutorialPanel) ||
         shows(game->gameOverPanel);
}

}  // namespace df
