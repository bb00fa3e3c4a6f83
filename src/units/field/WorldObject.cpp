/*
 * Keeps the hit points of a breakable map object and lets projectiles wear them down. A contact on
 * `weakCollider` leads to HitFrom, which settles how much damage counts, and then to Hit, which
 * calls Die at 0 and lets HpUpdated inform the subscribers and the gauge. Die reports to the scene
 * and can clear the object's footprint from the path map.
 */
#include "units/field/WorldObject.h"

#include "battle/Map.h"
#include "battle/Scene_Game.h"
#include "core/Constants.h"
#include "core/utility/Hierarchy.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Fields.h"
#include "screens/hud/Gauge.h"
#include "units/field/WorldObjectHp.h"
#include "units/projectiles/Arrow.h"

namespace df {

void WorldObject::Describe(Fields& fields) {
  fields("weakCollider", weakCollider);
  fields("rushWeakCollider", rushWeakCollider);
  fields("hpGauge", hpGauge);
  fields("objectHp", objectHp);
  fields("destroyOnDie", destroyOnDie);
  fields("deactiveColliderOnDie", deactiveColliderOnDie);
  fields("arrowHit", arrowHit);
  fields("arrowCanDamage", arrowCanDamage);
  fields("arrowPassThrough", arrowPassThrough);
  fields("rushHit", rushHit);
  fields("enemyOnly", enemyOnly);
  fields("playerCanDamage", playerCanDamage);
  fields("playerCanAutoTarget", playerCanAutoTarget);
}

void WorldObject::Awake() {
  // Makes the object usable without an id; a later Init starts it again at full hit points.
  Init(0);
  const auto addOns = node().GetAllInChildren<WorldObjectHp>();
  // Gathered once, so a WorldObjectHp added below the node afterwards is not informed.
  _hpSubscribers.assign(addOns.begin(), addOns.end());
}

void WorldObject::Start() {
  if (Scene_Game::Instance) Scene_Game::Instance->worldObjects.emplace_back(this);
}

void WorldObject::Init(int id) {
  _id = id;
  _live = true;
  _hp = _maxHp = objectHp;
  if (hpGauge) {
    hpGauge->Set(_hp, _maxHp, false);
    hpGauge->node().SetActive(false);
  }
  if (weakCollider) weakCollider->Init(this, -1);
  if (rushWeakCollider) rushWeakCollider->Init(this, -1);
}

bool WorldObject::Hit(const DamageInfo& damage) {
  if (!_live) return false;
  // A hit without damage still counts as a hit, so the projectile shows its effect and may stop.
  if (damage.objectValue <= 0) return true;
  // Clamped so that 2 points less 5 give 0, which the test for Die relies on.
  _hp = std::max(_hp - damage.objectValue, 0);
  if (_hp == 0) Die();
  HpUpdated();
  return true;
}

void WorldObject::HitFrom(Arrow& arrow) {
  if (!arrowHit || (enemyOnly && arrow.team != Constants::Team::Enemy)) return;
  DamageInfo damage = arrow.GetObjectDamage();
  if (!arrowCanDamage || (!playerCanDamage && arrow.team == Constants::Team::Player)) damage.objectValue = 0;
  if (Hit(damage)) {
    arrow.ShowEffect();
    if (!arrowPassThrough && arrow.type() != Arrow::Type::Parabola) arrow.Die(true);
  }
  // Marks the arrow so that the repeated stay callbacks do not let it hit this object again.
  arrow.SetObjectVisited(this);
}

void WorldObject::SetHp(int value) {
  if (!_live || _hp == _maxHp) return;
  _hp = std::min(value, _maxHp);
  HpUpdated();
}

void WorldObject::Die() {
  // Comes first, so that any hit arriving during the steps below is refused.
  _live = false;
  Scene_Game& hub = *Scene_Game::Instance;
  if (destroyOnDie || deactiveColliderOnDie) HideCollider();
  if (destroyOnDie) {
    std::erase(hub.worldObjects, this);
    // The object is still used after this, here and in Hit, so the code counts on Destroy taking
    // effect later.
    node().Destroy();
  }
  hub.HandleWorldObjectDestroyed(this);
}

void WorldObject::HpUpdated() {
  for (WorldObjectHp* subscriber : _hpSubscribers) {
    if (subscriber) subscriber->OnChanged(_hp, _maxHp);
  }
  if (!hpGauge) return;
  // The gauge shows only for a damaged object: at 2 of 3, but not at 3 or 0.
  hpGauge->node().SetActive(_hp > 0 && _hp < _maxHp);
  hpGauge->SetValue(_hp, false);
}

void WorldObject::HideCollider() {
  Node* footprint = Utility::Search(node(), "PhysicsCollider");
  // An inactive footprint was already dealt with, so the path map is not reloaded again.
  if (!footprint || !footprint->active()) return;
  footprint->SetActive(false);
  Scene_Game::Instance->currentMap->ReloadPathMap(footprint->Require<BoxCollider>());
}

void WorldObject::OnTriggerEnter2DCallback(ColliderCallback& callback, Collider& other) {
  // `rushWeakCollider` reports here too, and its contacts are not for arrows.
  if (&callback != weakCollider || !arrowHit) return;
  auto* arrow = other.node().GetInParents<Arrow>();
  if (arrow && arrow->live() && !arrow->IsObjectVisited(this)) HitFrom(*arrow);
}

void WorldObject::OnTriggerStay2DCallback(ColliderCallback& callback, Collider& other) {
  OnTriggerEnter2DCallback(callback, other);
}

}  // namespace df
