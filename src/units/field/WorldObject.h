#pragma once

#include <vector>

#include "core/scene/ColliderCallback.h"
#include "engine/scene/Component.h"

namespace df {

class Arrow;
class Gauge;
class WorldObjectHp;
struct DamageInfo;

/// A piece of the map that can be hit and broken. What that looks like and leads to is up to the
/// WorldObjectHp components on and below it.
class WorldObject : public Component, public ColliderCallback::ICollider2D {
 public:
  void Describe(Fields& fields) override;
  void Awake() override;
  void Start() override;

  void Init(int id);
  /// Only the record's `objectValue` counts. False when the object is already broken.
  bool Hit(const DamageInfo& damage);
  void HitFrom(Arrow& arrow);
  /// These two leave a whole or broken object alone.
  void AddHp(int amount) { SetHp(_hp + amount); }
  void SetHp(int value);
  void Die();
  void HpUpdated();
  /// Opens the way through it.
  void HideCollider();

  int id() const { return _id; }
  bool live() const { return _live; }
  int hp() const { return _hp; }
  int maxHp() const { return _maxHp; }

  void OnTriggerEnter2DCallback(ColliderCallback& callback, Collider& other) override;
  void OnTriggerStay2DCallback(ColliderCallback& callback, Collider& other) override;
  void OnTriggerExit2DCallback(ColliderCallback&, Collider&) override {}

  /// The hitboxes that projectiles and that enemies' rushes meet.
  Handle<ColliderCallback> weakCollider;
  Handle<ColliderCallback> rushWeakCollider;
  Handle<Gauge> hpGauge;
  int objectHp = 3;
  bool destroyOnDie = false;
  bool deactiveColliderOnDie = false;
  /// Projectiles meet it at all.
  bool arrowHit = false;
  bool arrowCanDamage = true;
  bool arrowPassThrough = false;
  bool rushHit = false;
  /// The player's projectiles do not meet it.
  bool enemyOnly = false;
  bool playerCanDamage = false;
  bool playerCanAutoTarget = false;

 private:
  int _id = 0;
  bool _live = false;
  int _hp = 0;
  int _maxHp = 0;
  std::vector<Handle<WorldObjectHp>> _hpSubscribers;
};

}  // namespace df
