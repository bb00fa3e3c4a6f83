#pragma once

#include "playthrough/Errands.h"
#include "playthrough/Footwork.h"
#include "playthrough/Hands.h"

namespace df {

class EnemyUnit;
class GearTaste;

/// What the bot was about in its last decision, for the account of where the countdown went.
enum class Pursuit {
  Screens,
  Talking,
  Waiting,
  Boxes,
  Pickups,
  Exit,
  Approaching,
  Fighting,
  Pylon,
  Shielded,
  ShieldedNearPylon,
  Boss,
  kCount
};
const char* NameOf(Pursuit pursuit);

/// Plays the game as a person would. It reads the scene to decide, but acts only through its Hands.
class Bot {
 public:
  /// A stranger to the game takes its time: it answers what it sees a quarter of a second late, looks round
  /// each room as it comes in and once it is clear, and stops at each box before and after opening it.
  Bot(Harness& game, GearTaste& taste, bool stranger = false);

  /// Makes one decision and steps the few frames that it takes.
  void Act();
  int deaths() const { return _deaths; }
  Pursuit pursuit() const { return _pursuit; }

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
  /// A stranger stands and looks for a while; true while it does.
  bool Linger();
  void LingerFor(double seconds);

  Harness& _game;
  Hands _hands;
  GearTaste& _taste;
  Footwork _footwork;
  Errands _errands;
  int _deaths = 0;
  Pursuit _pursuit = Pursuit::Waiting;
  bool _stranger;
  double _lingerUntil = 0;
  ObjectId _lookedRound;
  bool _sawItClear = false;
  ObjectId _pausedAt;
  int _enemyHealth = 0;
  double _enemyHealthChangedAt = 0;
};

}  // namespace df
