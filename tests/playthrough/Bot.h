#pragma once

#include "playthrough/Errands.h"
#include "playthrough/Footwork.h"
#include "playthrough/Hands.h"

namespace df {

class EnemyUnit;
class GearTaste;

/// Plays the game as a person would. It reads the scene to decide, but acts only through its Hands.
class Bot {
 public:
  Bot(Harness& game, GearTaste& taste);

  /// Makes one decision and steps the few frames that it takes.
  void Act();
  int deaths() const { return _deaths; }

 private:
  /// False when no screen is waiting for a tap.
  bool AnswerScreens();
  /// Closes a message, the settings, the ranking or the pause menu, which only a stray tap opens.
  bool CloseStrayScreen();
  void Fight(const EnemyUnit& enemy);
  void RunErrand();
  void Hold(Vec2 direction, bool fire);
  /// Whether it has been shooting for a while without hurting anyone.
  bool IsFightStalled();

  Harness& _game;
  Hands _hands;
  GearTaste& _taste;
  Footwork _footwork;
  Errands _errands;
  int _deaths = 0;
  int _enemyHealth = 0;
  double _enemyHealthChangedAt = 0;
};

}  // namespace df
