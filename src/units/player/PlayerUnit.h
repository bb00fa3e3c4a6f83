#pragma once

#include <optional>
#include <vector>

#include "core/scene/ColliderCallback.h"
#include "data/UnitKinds.h"
#include "units/GameUnit.h"

namespace df {

class Arrow;
class AvatarController;
class CircleAbility;
class FadeGroup;
class IconGauge;
class Laser;
class SpriteRenderer;
class Weapon;
class WorldObject;

/// The researcher, or one of his clones. What his volleys look like and how hard he hits and is hit all
/// follow from the EquipmentManager's values. Each group of operations below has a source file of its own.
class PlayerUnit : public GameUnit, public ColliderCallback::ICollider2D {
 public:
  static constexpr int kBaseMagazineSize = 3;

  // Set-up, movement and poses: PlayerUnit.cpp

  void Describe(Fields& fields) override;
  void Update() override;
  /// The animator starts afresh when he is shown again, so an attack that was under way never reports its
  /// end.
  void OnDisable() override { _isAttacking = false; }
  void Init(int id) override;
  void SetClone(bool isClone, int cloneIdx);
  bool isClone() const { return _isClone; }
  void HandleEvent(const std::string& name) override;

  Vec3 GetTargetPos() const override;
  float GetMoveColliderWidth() const override { return _moveColliderWidth; }
  void Move(Vec2 dir) override;
  void MoveSetPosition(Vec2 dir) override;
  void Idle() override;
  void SetFlip(bool right) override;
  void SetSpeedRatio(float ratio) override;
  void UpdateMoveSpeed() override;

  void Interaction(std::string_view trigger);
  void InteractionEnd();
  bool interacting() const { return _interacting; }
  /// Carries the drone instead of the gun.
  void PickYorx(bool set);

  // Attacks and their projectiles: PlayerVolley.cpp

  bool Attack() override;
  void ChargeAttack(float chargeRatio);
  /// One volley.
  void ShootSkill(float angleOffset) override;
  void UpdateAttackSpeed() override;
  void SetObjectTarget(WorldObject* object);
  /// The muzzle, in the world.
  Vec2 shootPoint() const;
  void ShowLaser();
  void ClearSkillUnits();

  // The magazine: PlayerMagazine.cpp

  int GetBulletCount() const { return _bullet; }
  bool HasBullet() const { return _bullet > 0; }
  void UseBullet();
  void SetMaxBullet(int max);
  bool isReloading() const { return _isReloading; }
  void CancelReload();
  void ReloadEnd(bool quickReload);
  void SetReloadSpeed(float ratio);

  // What touches him: PlayerContacts.cpp

  void OnTriggerEnter2DCallback(ColliderCallback& callback, Collider& other) override;
  void OnTriggerStay2DCallback(ColliderCallback& callback, Collider& other) override;
  void OnTriggerExit2DCallback(ColliderCallback& callback, Collider& other) override;
  void OnCollisionEnter(const Collision& contact) override;
  void OnCollisionExit(const Collision& contact) override;
  void ResetValidPos() { _lastValidPos.reset(); }

  // Damage dealt: PlayerOffence.cpp

  DamageInfo GetDamage(GameUnit* victim, float ratio = 1) override;
  /// All of it, or the "CloneAtk" share for a clone.
  float GetDamageShare() const override;
  DamageInfo ProcessAttribute(DamageInfo damage, const GameUnit* victim) const;
  /// Empty: the projectile knows what it does to objects.
  DamageInfo GetObjectDamage() const { return {}; }
  int GetAtk() const override { return atk; }
  void UpdateAtk();
  float GetKnockbackPower() const override;
  void HandleHitUnit(GameUnit* victim, const DamageInfo& info) override;
  void HandleKillUnit(GameUnit* victim) override;

  // Damage taken, death and revival: PlayerHealth.cpp

  void Damaged(DamageInfo info, GameUnit* from) override;
  /// Hurts at most once in `term` seconds, whatever he touches meanwhile.
  void CollisionDamage(int damage, float term);
  void SetHp(int value) override;
  void Heal(float per) override;
  void UpdateMaxHp(int value);
  void Die() override;
  void Revive();
  /// How far what is drawn over `area` of the world must rise to leave his health bar in sight: Yorx, a
  /// person's mark or balloon over a head. 0 when it already does.
  float RiseOverHealthBar(const Bounds& area) const;

  // The shield: PlayerShield.cpp

  void SetHasShield(bool hasShield);
  void ShieldHeal(int value);
  void UpdateMaxShieldHp();
  void BreakShield();
  void RestoreShield();
  void ResetShieldTimer();
  /// One frame of regeneration. The game does not run it: a shield is earned by shooting.
  void UpdateShield();
  int shieldHp() const { return _shieldHp; }
  int maxShieldHp() const { return _maxShieldHp; }

  Handle<AvatarController> avatarController;
  /// The hitboxes of the body, for pickups, and for the map's limits.
  Handle<ColliderCallback> weakCollider;
  Handle<ColliderCallback> collectCollider;
  Handle<ColliderCallback> moveLimitCollider;
  Handle<CircleAbility> circleAbility;
  Handle<Weapon> weapon;
  Handle<SpriteRenderer> shieldObject;
  Handle<IconGauge> bulletGauge;
  /// The gauges over his head.
  Handle<FadeGroup> hideGroup;
  Handle<Laser> laser;
  /// Aimed at when no unit is.
  Handle<WorldObject> objectTarget;
  int arrowRange = 0;

 protected:
  void Reset() override;
  /// His own Damaged has already counted the buffs, along with his items.
  float GetBuffDefence() const override { return 0; }

 private:
  void InitHitboxes();
  void FollowPlayer();

  std::optional<Vec2> GetAimedPoint() const;
  Vec2 facing() const { return {_right ? 1 : -1, 0}; }
  void ShowMuzzleEffect();
  void ShootFans();
  void Recoil();
  void ShootBonusArrows();
  void ShootAngleArrow(int count, float angleOffset, bool vertial);
  void ShootSkillRoutine(float angleOffset, float ratio, Vec2 positionOffset);
  void ShootArrow(std::string_view name, ArrowType type, float speed, float angleOffset, float damageRatio,
                  int objAtk);
  Arrow* MakeAimedArrow(std::string_view name, float angleOffset, Vec2 positionOffset);
  float TakeQuickReloadBonus();
  void OnArrowComplete(Vec3 p, const std::string& id);

  void EndAttack();
  void WeaponReload();
  void ShowBulletCount();

  void OnHitboxCallback(ColliderCallback& callback, Collider& other);
  void HandleBodyContact(Node& other);
  void ApplyMapRules(Collider& other);
  void SayOnce(const std::string& key);
  void LeaveZone(const Collider& zone);

  static float GetHpLossAbility(const GameUnit& unit, std::string_view key);
  float GetDamageFactor(const GameUnit* victim) const;
  int GetBoostedAtk(const GameUnit* victim) const;
  int ApplyShieldBonuses(int attack) const;

  bool IsMiss() const;
  void HandleDieEnd();
  void HandleReviveEnd();

  /// Returns what gets through.
  int AbsorbWithShield(int damage);
  void SetShieldHp(int value);

  bool _isClone = false;
  int _cloneIdx = 0;
  bool _interacting = false;
  bool _onSlowArea = false;
  float _moveColliderWidth = 0;
  bool _blockCollisioning = false;
  std::optional<Vec2> _lastValidPos;

  /// The facing holds through an aimed attack, and for this long afterwards.
  bool _flipFix = false;
  float _flipLockTimer = 0;
  float _damageRatio = 1;
  /// The number that every main projectile of the latest volley carries.
  int _arrowUniqueIdCounter = 0;
  std::vector<Handle<Node>> _spawnedSkillUnits;

  int _bullet = 0;
  int _maxBullet = 0;
  bool _isReloading = false;
  /// How many more projectiles get the bonus of a quick reload.
  int _quickReloadBonus = 0;

  bool _hasShield = false;
  int _shieldHp = 0;
  int _maxShieldHp = 0;
  float _shieldRestoreTimer = 0;
  float _shieldHealTimer = 0;

  /// Not asked of the timer, which reads as done until its first pass.
  bool _collisionCooling = false;
  float _reviveHpPer = 0;
  /// Owns the game over that a death schedules, so that a revive can take it back.
  std::unique_ptr<Object> _pendingGameOver;
};

}  // namespace df
