#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace df {

class FadeGroup;
class Scene_Game;
class Scene_Lobby;

/// The root of the game scene: it prepares what every run needs and switches between lobby and battle.
class Game : public Component {
 public:
  static inline Handle<Game> Instance;

  void Describe(Fields& fields) override;
  void Awake() override;

  /// Without `force` the lobby fades in, and takes no touches meanwhile.
  void SetLobby(bool force);
  /// Shows the battle in the same way, and starts a run.
  void SetGame(bool force);
  /// Starts the fade of the screen just switched to again from dark, after `delay` and over `time`; it takes
  /// touches once that fade has ended.
  void RevealLater(float delay, float time);
  bool IsGame() const { return _isGame; }
  bool IsLobby() const { return !_isGame; }

  Handle<Scene_Lobby> lobbyScene;
  Handle<Scene_Game> gameScene;
  /// False starts a run as soon as the scene has loaded.
  bool lobbyStart = true;

 private:
  void Reveal(FadeGroup& screen, bool atOnce, float delay = 0, float time = kSwitchTime);

  static constexpr float kSwitchTime = 1;

  bool _isGame = false;
  Handle<FadeGroup> _revealed;
  Tween _reveal;
};

}  // namespace df
