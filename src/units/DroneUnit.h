#pragma once

#include "data/UnitKinds.h"
#include "units/GameUnit.h"

namespace df {

class Arrow;
class PlayerUnit;

/// The companion: it hovers beside the player, shows the mood of the run and gathers dropped energy.
class DroneUnit : public GameUnit {
 public:
  enum class DroneEmoji {
    None,
    Annoying,
    Frustrated,
    Happy,
    LOL,
    GG,
    Sad,
    No,
    Up,
    Surprised,
    Exclamation,
    Question
  };

  void Init(int id) override;
  void Update() override;
  void HandleEvent(const std::string& name) override;

  /// Drifts towards its place beside `followTarget`, or with `force` jumps there.
  void UpdatePosition(bool force);
  void SetMovable(bool on) { _movable = on; }
  /// Shows a mood. "WARNING" counts once per stage.
  void SetTrigger(std::string_view name);
  /// Two cannons shoot it down; it is switched off afterwards.
  void DestroyAnimation();

  // The drone has no pictures for emotes, and does not talk.
  void Emoji(DroneEmoji) {}
  void Say(const std::string& /*text*/, DroneEmoji) {}
  void EndEmoji();

  void ShootSkill(float angle) override;
  DamageInfo GetDamage(GameUnit* victim, float ratio = 1) override;
  void SetAttackable(bool on) { _attackable = on; }
  void SetAttackInterval(float decreaseIntervalPer) { _attackIntervalRatio = 1 - decreaseIntervalPer; }
  void SetMissisleSystem(bool on);

  // One frame each of a drone that fights by itself. The game does not run them: the companion is unarmed.
  void UpdateAttack();
  void UpdateAttackMotion();
  void UpdateMissileSystem();
  void UpdateSelfDamage();

  /// Without one it stays where it is.
  Handle<PlayerUnit> followTarget;
  /// It outlasts the stage.
  bool maintain = false;
  /// This stage's "WARNING" has been given.
  bool warned = false;

 private:
  void Jitter();
  void DoAttack();
  void ShootMissile();
  Arrow* MakeArrow(std::string_view name, ArrowType type, float arrowSpeed);
  void StrikeAttackPose();
  void PlaceCannon(Vec2 offset);
  void FireCannon(Vec2 from, float range);

  Vec2 _distance{20, 75};
  Vec2 _movingDelta{0};
  bool _movable = true;
  bool _isEmojing = false;

  bool _attackable = true;
  float _attackDelay = 0;
  float _attackTime = 0;
  float _attackInterval = 0;
  float _attackIntervalRatio = 1;
  /// The chance of a critical hit in percent, which shots build up.
  int _stepCritical = 0;
  bool _missileSystem = false;
  float _missileDelay = 0;
  float _missileInterval = 0;
  int _selfDamage = 0;
  float _selfDamageDelay = 0;
  float _selfDamageInterval = 0;
};

}  // namespace df
