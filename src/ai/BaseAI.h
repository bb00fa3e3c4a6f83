#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Math.h"
#include "engine/base/Object.h"

namespace df {

class EnemyUnit;
class GameUnit;
class ResourceUnit;

/// How far an enemy sees, and what it leaves behind, as its unit row has it.
struct Temperament {
  Temperament() = default;
  explicit Temperament(const ResourceUnit& row);

  /// How close the player must come to be noticed.
  float sight = 100;
  /// Fellows this close join in.
  float splashAggro = 100;
  bool spawnEnemyAfterDie = false;
  int spawnEnemy = -1;
  int spawnEnemyCount = 1;
  bool spawnSlowAreaAfterDie = false;
  std::string spawnSlowArea = "SlowArea";
  float spawnSlowAreaTime = 3;
};

/// What an enemy decides to do. It runs one timed action at a time, and a subclass's hooks say what each
/// state means and which follows.
///
/// A constructor only reads the unit row; whatever acts goes into Begin. A behaviour owns its deferred work,
/// so its timers end with it.
class BaseAI : public Object, public Temperament {
 public:
  enum class State { Idle, Move, Trace, Attack, Die, RushReady, Rush, RushDizzy, Hide, Appear, Bomb, Stun };

  struct AIAction {
    State state = State::Idle;
    /// Seconds left.
    float time = 0;
    /// It lasts until something replaces it.
    bool keep = false;
  };

  /// As the time of an action: until something replaces it.
  static constexpr float kOpenEnded = -1;

  explicit BaseAI(EnemyUnit& unit);

  /// Starts the first action: an open-ended Idle, unless overridden. The unit's shot settings are
  /// not in place yet.
  virtual void Begin();

  /// A dead unit starts nothing but Die.
  BaseAI& Do(AIAction action);
  BaseAI& Do(State state, float time);
  /// Queues an action to follow the current one; Do empties the queue.
  BaseAI& Next(AIAction action);
  void DoNextAction();

  void Step(float dt);
  void FixedStep() { OnActionFixed(currentAction); }

  /// An event of the body's animation, or "Collision" with a wall or block.
  virtual void HandleEvent(const std::string& /*eventName*/) {}
  /// `from` may be null.
  virtual void HandleDamaged(GameUnit* from);
  /// Places the enemies that the unit splits into. They come before the stage hears of the death, so that it
  /// does not count as cleared meanwhile.
  void SpawnBrood() const;
  /// The last step of the unit's death.
  virtual void HandleDie();
  /// The unit has just got the player as its target. An override calls this first: it spreads the alarm.
  virtual void HandleTargetSelected();
  virtual void HandleWorldObjectDestroyed() {}
  /// A poison cloud has entered or left the barrier that the body carries.
  virtual void SetBarrierPowered(bool /*powered*/) {}
  /// Stops its timers and removes what it left on the map. It may be called more than once.
  virtual void Clear() {}

  void FindTarget();
  /// Walks to a free point that far away.
  void RandomMoveToAvailable(float distance);
  void FlipToTarget();
  /// No wall or block stands between the unit and its target.
  bool CanRush() const;

  /// Neither a wall nor a block of the current map is there.
  static bool IsFree(Vec2 point);
  /// Draws points until one is free; nothing when a hundred were not.
  static std::optional<Vec2> FindFreePoint(const std::function<Vec2()>& draw);
  /// A point at that distance in a random direction; a free one if it can be found.
  static Vec2 PickPointAround(Vec2 center, float distance);

  State state() const { return currentAction.state; }

  const Handle<EnemyUnit> me;
  AIAction currentAction;
  std::deque<AIAction> nextActions;
  /// The number of the attack in progress, which picks the row's "SkillAtk"; 0 for none.
  int skillId = 0;

 protected:
  // Each hook gets a copy, so it may start another action. An end hook that starts none is called again.
  virtual void OnActionStart(AIAction) {}
  virtual void OnAction(AIAction) {}
  virtual void OnActionFixed(AIAction) {}
  virtual void OnActionEnd(AIAction) {}

  /// Runs the end hook ahead of time.
  void EndAction() { OnActionEnd(currentAction); }
  const ResourceUnit& row() const;
  /// Sets a trigger of the body's animator.
  void Animate(std::string_view trigger) const;
  /// These two need a target.
  Vec2 DirectionToTarget() const;
  float DistanceToTarget() const;
  /// Makes each opening of the attack hitbox hurt a victim once only.
  void HitOncePerAttack() const;

 private:
  void TargetPlayer();
  void AlertFellows() const;
};

}  // namespace df
