/*
 * Sets up the player or a clone, runs his frame and puts him into his poses. Init prepares the
 * base unit, the avatar, the hitboxes, the magazine and the shield; Update then ticks him, turns
 * his torso and brings a stray clone back. HandleEvent takes named events and passes them to the
 * step that follows, such as the end of an attack, a reload or a fall. Flags such as
 * `_isReloading` and `_interacting` decide which of these steps may go ahead.
 */
#include "units/player/PlayerUnit.h"

#include "battle/Game.h"
#include "battle/Scene_Game.h"
#include "core/Constants.h"
#include "core/utility/Layers.h"
#include "core/widgets/IconGauge.h"
#include "data/tables/ResourceUnit.h"
#include "engine/animation/Animator.h"
#include "engine/base/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Fields.h"
#include "engine/ui/FadeGroup.h"
#include "units/equipment/EquipmentManager.h"
#include "units/equipment/Weapon.h"
#include "units/field/Laser.h"
#include "units/pickups/CircleAbility.h"
#include "units/player/AvatarController.h"

namespace df {
namespace {

constexpr int kDefaultArrowRange = 350;
constexpr int kInitialMaxShield = 50;
constexpr float kSlowAreaSpeed = 0.5f;
/// A clone that is further from the player than this jumps back to his side.
constexpr float kCloneLeash = 100;
constexpr float kCloneSpacing = 40;
constexpr Color kCloneTint{0.45f, 0.95f, 1, 0.55f};

}  // namespace

void PlayerUnit::Describe(Fields& fields) {
  GameUnit::Describe(fields);
  fields("avatarController", avatarController);
  fields("weakCollider", weakCollider);
  fields("collectCollider", collectCollider);
  fields("moveLimitCollider", moveLimitCollider);
  fields("circleAbility", circleAbility);
  fields("weapon", weapon);
  fields("shieldObject", shieldObject);
  fields("bulletGauge", bulletGauge);
  fields("hideGroup", hideGroup);
  fields("laser", laser);
}

void PlayerUnit::Init(int id) {
  buffManager->Clear();
  GameUnit::Init(id);
  // What follows reads `resUnit`, so without one the set-up ends here.
  if (!resUnit) return;

  team = Constants::Team::Player;
  controller = avatarController;
  controller->target = this;
  controller->animator->SetEnabled(true);
  SetFlip(true);
  EquipmentManager::Instance().UpdatePlayer();
  InitHitboxes();

  _bullet = _maxBullet = kBaseMagazineSize;
  if (bulletGauge) bulletGauge->Init(_maxBullet, _bullet);
  weapon->Reload();
  if (laser) laser->Init(this);
  arrowRange = resUnit->GetValueInt("ArrowRange", kDefaultArrowRange);

  _hasShield = true;
  _maxShieldHp = kInitialMaxShield;
  // Sets the points to what they already are, to bring the gauge and the shield object in line
  // with them.
  SetShieldHp(_shieldHp);
}

void PlayerUnit::InitHitboxes() {
  Utility::SetLayer(node(), "Player", true);
  weakCollider->Init(this, -1);
  Utility::SetLayer(moveCollider->node(), "PlayerMove", true);
  const auto* capsule = dynamic_cast<const CapsuleCollider*>(moveCollider.get());
  // A collider of another shape leaves the width at 0.
  _moveColliderWidth = capsule ? capsule->size().x : 0;
  if (moveLimitCollider) moveLimitCollider->Init(this, -1);
  if (collectCollider) {
    collectCollider->node().SetLayer("PlayerCollect");
    collectCollider->Init(this, -1);
  }
}

void PlayerUnit::Reset() {
  GameUnit::Reset();
  target = nullptr;
  _isReloading = false;
  _flipFix = false;
  _flipLockTimer = 0;
  _interacting = false;
  _onSlowArea = false;
  _collisionCooling = false;
  // Destroys the owner of the scheduled game over, so that one from an earlier death cannot end
  // the run after a reset.
  _pendingGameOver.reset();
}

void PlayerUnit::SetClone(bool isClone, int cloneIdx) {
  _isClone = isClone;
  _cloneIdx = cloneIdx;
  if (isClone) avatarController->SetTint(kCloneTint);
}

void PlayerUnit::Update() {
  // The lobby is tested before the scene, so Scene_Game is not touched there.
  if (!live || Game::Instance->IsLobby() || Scene_Game::Instance->paused()) return;
  Tick();
  UpdateTorsoAngle(weapon->node().active());
  // `live` is asked again for the player because the tick may have ended his life since the first
  // test.
  if (_isClone) {
    FollowPlayer();
  } else if (live) {
    Time::SetScale(1);
  }
  // The lock runs down only between attacks, so its full time is still ahead when an attack ends.
  if (!_isAttacking && _flipLockTimer > 0) _flipLockTimer -= Time::delta();
  // While he is blocked the last free position is kept, not overwritten.
  if (!_blockCollisioning) _lastValidPos = pos();
}

void PlayerUnit::FollowPlayer() {
  const PlayerUnit* player = Scene_Game::Instance->player;
  if (Distance(player) <= kCloneLeash) return;
  // The index spreads the clones around him: 0 stands 20 units to the left, 1 stands 20 to the
  // right and 2 stands 60 to the right.
  SetPosition(Vec2(player->pos()) + Vec2((_cloneIdx - 0.5f) * kCloneSpacing, 0));
}

// An event can arrive after the state it belongs to is over. The tests drop a "ReloadEnd" whose
// reload was cancelled, and a "DieEnd" or "ReviveEnd" once he is alive.
void PlayerUnit::HandleEvent(const std::string& name) {
  if (name == "ShootSkill" && live) ShootSkill(0);
  if (name == "SkillEnd") EndAttack();
  if (name == "ReloadEnd" && _isReloading) ReloadEnd(false);
  if (name == "InteractionEnd") InteractionEnd();
  if (name == "DieEnd" && !live) HandleDieEnd();
  if (name == "ReviveEnd" && !live) HandleReviveEnd();
}

Vec3 PlayerUnit::GetTargetPos() const {
  return pos() + weakCollider->node().position();
}

void PlayerUnit::Move(Vec2 dir) {
  GameUnit::Move(dir);
  avatarController->SetBattle(target);
  avatarController->SetRun();
}

void PlayerUnit::MoveSetPosition(Vec2 dir) {
  GameUnit::MoveSetPosition(_onSlowArea ? dir * kSlowAreaSpeed : dir);
}

void PlayerUnit::Idle() {
  avatarController->SetBattle(target);
  avatarController->SetIdle();
}

void PlayerUnit::SetFlip(bool right) {
  const bool locked = (_isAttacking && _flipFix) || _flipLockTimer > 0;
  if (!locked) GameUnit::SetFlip(right);
}

void PlayerUnit::SetSpeedRatio(float ratio) {
  GameUnit::SetSpeedRatio(ratio);
  UpdateMoveSpeed();
}

// The buffs' speed is a factor with 1 for no change, so 1 is taken off before it joins the items'
// share. A share of 0.2 and a factor of 0.5 give -0.3, and with a speed ratio of 1 the avatar
// moves at 0.7.
void PlayerUnit::UpdateMoveSpeed() {
  additionalSpeedRatio =
      EquipmentManager::Instance().GetWholeShare("MoveSpeedPer") + (buffManager->moveSpeedPer - 1);
  avatarController->SetMoveSpeed(additionalSpeedRatio + speedRatio);
}

void PlayerUnit::Interaction(std::string_view trigger) {
  CancelReload();
  Idle();
  _interacting = true;
  // Cleared after Idle and before the new trigger is set, since a trigger still waiting could pull
  // the animator out of the interaction.
  avatarController->ResetTrigger("IDLE");
  avatarController->ResetTrigger("RUN");
  avatarController->SetTrigger(trigger);
}

void PlayerUnit::InteractionEnd() {
  // Must come before WeaponReload, which refuses to start while an interaction is on.
  _interacting = false;
  Idle();
  WeaponReload();
}

void PlayerUnit::PickYorx(bool set) {
  avatarController->SetBool("isPicking", set);
  // Putting it down only clears the pose; whether he may attack is not changed here.
  if (!set) return;
  avatarController->SetTrigger("SOMETHING");
  Scene_Game::Instance->SetAttackable(false, false);
}

}  // namespace df
