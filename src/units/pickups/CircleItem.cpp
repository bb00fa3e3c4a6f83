/*
 * Runs the two kinds of satellite, whose angle CircleAbility advances from outside. Collider
 * callbacks for entering and for staying both end in OnCollider, so lasting contact is tested
 * again and again and a timer sets the pace. The plain kind deals its owner's damage and then
 * waits; the shield kind destroys an arrow, fades and comes back after a while.
 */
#include "units/pickups/CircleItem.h"

#include "battle/Scene_Game.h"
#include "core/assets/SimpleAssetDB.h"
#include "core/placement/Followers.h"
#include "engine/base/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Fields.h"
#include "engine/tween/Tweens.h"
#include "units/EnemyUnit.h"
#include "units/pickups/CircleAbility.h"

namespace df {
namespace {

constexpr float kOrbitRadius = 40;
constexpr float kAttackInterval = 0.5f;
constexpr float kRestoreTime = 3;
constexpr float kSpentOpacity = 0.25f;
constexpr float kFadeTime = 0.2f;

}  // namespace

void CircleItem::Describe(Fields& fields) {
  fields("spriteRenderer", spriteRenderer);
  fields("colliderCallback", colliderCallback);
  fields("circlePosition", circlePosition);
}

void CircleItem::Set(CircleAbility& parent, const ResourceEquipment& resAbility, float startAngle) {
  resEquipment = &resAbility;
  _parent = &parent;
  circlePosition->distance = kOrbitRadius;
  SetAngle(startAngle);
  spriteRenderer->sprite = SimpleAssetDB::GetSprite(resAbility.GetValueText(1, "Circle"));
  colliderCallback->Init(this, -1);
}

float CircleItem::angle() const {
  return circlePosition->angle;
}

void CircleItem::SetAngle(float degrees) {
  circlePosition->angle = degrees;
  circlePosition->UpdatePosition();
  // An angle of 90 leaves the picture unturned, and 180 turns it by 90.
  if (_selfRotate) node().SetRotation(degrees - 90);
}

void CircleItem::Update() {
  if (_attackDelay > 0) _attackDelay -= Time::delta();
}

void CircleItem::OnCollider(ColliderCallback& /*callback*/, Collider& other) {
  // Satellites orbit on behind the pause menu, but must not win the fight from there.
  if (_attackDelay > 0 || Scene_Game::Instance->paused()) return;
  auto* enemy = other.node().GetInParents<EnemyUnit>();
  if (!enemy || !enemy->live) return;
  GameUnit& owner = *_parent->me;
  enemy->Damaged(owner.GetDamage(enemy, 1), &owner);
  // One delay serves all enemies: of two touched together, the second is spared until 0.5 s have
  // passed.
  _attackDelay = kAttackInterval;
}

void ShieldCircleItem::Set(CircleAbility& parent, const ResourceEquipment& resAbility, float startAngle) {
  // Comes first because the base Set already calls SetAngle, which reads it.
  _selfRotate = true;
  CircleItem::Set(parent, resAbility, startAngle);
}

void ShieldCircleItem::Update() {
  // A new shield starts out spent with its timer at 0, so its first update brings it to life.
  // After a block the timer has 3 s to run.
  if (!_live && (_restoreTimer -= Time::delta()) <= 0) SetLive(true);
}

void ShieldCircleItem::OnCollider(ColliderCallback& /*callback*/, Collider& other) {
  if (!_live || Scene_Game::Instance->paused() || !other.node().IsOnLayer("EnemyArrow")) return;
  auto* arrow = other.node().GetInParents<Arrow>();
  if (!arrow || !arrow->live()) return;
  arrow->Die(true);
  SetLive(false);
}

void ShieldCircleItem::SetLive(bool live) {
  _live = live;
  _restoreTimer = kRestoreTime;
  _fadeTweener.Kill();
  _fadeTweener = Tweens::Fade(*spriteRenderer, live ? 1 : kSpentOpacity, kFadeTime);
}

}  // namespace df
