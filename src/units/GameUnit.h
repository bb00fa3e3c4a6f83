#pragma once

#include <memory>
#include <string>

#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "units/damage/BuffManager.h"
#include "units/damage/DamageInfo.h"

namespace df {

class Body;
class Damage;
class Gauge;
class ResourceUnit;
class SayBalloon;
class UnitController;

/// Anyone in a battle: the player, an enemy, the drone or a friendly character. It holds the unit's numbers,
/// buffs, facing and body, and every kind of damage ends in its Damaged.
class GameUnit : public Component {
 public:
  void Describe(Fields& fields) override;
  void Update() override { Tick(); }
  void LateUpdate() override;

  // Life.

  /// Begins a life with the numbers of that unit row. Without such a row `resUnit` is null afterwards.
  virtual void Init(int id);
  virtual void Clear();
  /// Replaces the body by the character template of that name.
  virtual void SetUnitTemplate(const std::string& name);
  virtual void Tick();
  /// Freezes the body's animation.
  void Pause();
  void Resume();
  /// A hidden unit takes no damage and is not aimed at.
  void Hide();
  void Appear();
  bool paused() const { return _paused; }

  // Place and movement.

  /// The local position, with z at 0.
  Vec3 pos() const;
  /// The point that attackers aim at.
  virtual Vec3 GetTargetPos() const { return pos(); }
  /// The middle of the body, which the player's shots aim at.
  Vec2 GetCenter() const;
  float Distance(const GameUnit* other) const;
  virtual void SetPosition(Vec2 position, bool force = false);
  /// Where one step of movement along `dir` leads.
  Vec2 GetMovedPosition(Vec2 dir) const;
  virtual void Move(Vec2 dir);
  virtual void MoveSetPosition(Vec2 dir);
  virtual void Stop() {}
  virtual void Idle() {}
  virtual void SetFlip(bool right);
  bool right() const { return _right; }
  /// Pushes the unit five times `distance` along `force`, or backwards when that is zero.
  void Knockback(float distance, Vec2 force);
  virtual float GetMoveColliderWidth() const { return 0; }
  virtual void SetSpeedRatio(float ratio);
  virtual void UpdateMoveSpeed();

  // Attacking.

  void SetTarget(GameUnit* unit) { target = unit; }
  /// False while the last attack has not ended.
  virtual bool Attack();
  bool isAttacking() const { return _isAttacking; }
  /// An event of the body's animation.
  virtual void HandleEvent(const std::string& name);
  virtual void ShootSkill(float /*angleOffset*/) {}
  /// One hit of this unit's. `victim` is null for a world object.
  virtual DamageInfo GetDamage(GameUnit* victim, float ratio = 1);
  /// The share of what its attack is worth that its hits deal: less than all for a copy of the player.
  virtual float GetDamageShare() const { return 1; }
  virtual int GetAtk() const;
  virtual float GetKnockbackPower() const { return 0; }
  virtual void UpdateAttackSpeed();
  virtual void HandleHitUnit(GameUnit* /*victim*/, const DamageInfo& /*info*/) {}
  virtual void HandleKillUnit(GameUnit* /*victim*/) {}

  // Health.

  /// `from` may be null.
  virtual void Damaged(DamageInfo info, GameUnit* from);
  virtual void Die();
  /// By a share of the maximum.
  virtual void Heal(float per);
  virtual void HealInt(int value);
  /// Never kills.
  virtual void SetHp(int value);
  float hpPer() const { return maxHp > 0 ? static_cast<float>(hp) / static_cast<float>(maxHp) : 0; }
  bool hitable() const { return _hitable; }
  void SetHitable(bool hitable) { _hitable = hitable; }

  // Showing.

  /// A zero `scale` keeps the template's own. With `world`, the effect does not follow the unit.
  void ShowEffect(std::string_view name, Vec3 offset = Vec3(0), Vec3 scale = Vec3(0), float rotation = 0,
                  bool world = false);
  void Say(const std::string& text);

  Handle<Node> unitBody;
  Handle<Body> rigidbody;
  /// Null for a body without animation.
  Handle<UnitController> controller;
  Handle<Gauge> hpGauge;
  Handle<SayBalloon> sayBalloon;
  Handle<Collider> moveCollider;

  const ResourceUnit* resUnit = nullptr;
  int hp = 0;
  int maxHp = 0;
  int atk = 0;
  int objectAtk = 0;
  int team = 0;
  Handle<GameUnit> target;
  bool live = false;
  bool hide = false;
  /// Never null.
  std::shared_ptr<BuffManager> buffManager = std::make_shared<BuffManager>(this);
  /// In units a second, before the two ratios, which add up.
  float speed = 200;
  float speedRatio = 1;
  float additionalSpeedRatio = 0;

 protected:
  virtual void Reset();
  /// The share of each hit that the unit's buffs take off in Damaged.
  virtual float GetBuffDefence() const { return buffManager->defPer; }
  /// Turns the torso towards the target, or with `adjust` off back to rest.
  void UpdateTorsoAngle(bool adjust);
  float GetTorsoAngle() const;
  /// Raises `piece`, something drawn over this unit's head, as far as it takes to leave Van's health bar in
  /// sight. `lifted` is what it took the last time, which is undone first, so that the piece comes back down
  /// once he has gone.
  void RiseOverVansBar(Node& piece, float& lifted, const std::function<Bounds()>& drawn) const;

  bool _isAttacking = false;
  bool _right = false;
  bool _paused = false;
  bool _hitable = true;
  float _attackSpeed = 1;
  Vec2 _originScale{1};
  std::string _templateName;

 private:
  float height() const;
  void FadeBody(float alpha);
  void ShowNumber(const DamageInfo& info);
  void ShowHitEffects(const DamageInfo& info, const GameUnit* from);
  void FollowKnockback(Vec2 goal, float probeX);

  Tween _knockbackTween;
  /// How much of the knockback has been applied, or lost to a wall.
  Vec2 _knockbackTweenValue{0};
  Handle<Damage> _lastDamage;
  float _balloonLifted = 0;
};

}  // namespace df
