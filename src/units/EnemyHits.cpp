/*
 * Settles what happens when an enemy is hit, touches something or dies. The 2D trigger callbacks
 * sort contacts by the collider that reports them: the weak collider takes in shots and traps, the
 * attack collider deals damage out. Damaged adjusts a hit, lets the base unit apply it and then
 * plays the reactions. Die clears `live`, which Damaged and those callbacks test first, so that a
 * dead enemy neither takes nor deals hits through them.
 */
#include "ai/BaseAI.h"
#include "battle/Scene_Game.h"
#include "core/camera/FollowCamera.h"
#include "core/utility/Geometry.h"
#include "engine/base/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Node.h"
#include "screens/hud/Gauge.h"
#include "units/EnemyUnit.h"
#include "units/UnitController.h"
#include "units/equipment/BaseEquipment.h"
#include "units/field/Trap.h"
#include "units/field/WorldObject.h"
#include "units/player/PlayerUnit.h"

namespace df {
namespace {

// What the second and third hit of one volley are worth, and every later one.
constexpr int kEarlyRepeats = 2;
constexpr float kEarlyRepeatShare = 0.7f;
constexpr float kLateRepeatShare = 0.3f;

constexpr float kStunTime = 0.1f;
constexpr float kCriticalKnockback = 1.5f;
constexpr float kShake = 2;
constexpr float kElementShake = 1.3f;
constexpr float kCriticalShake = 1.7f;

constexpr Color kCorpseColor{0.2f, 0.2f, 0.2f, 1};
constexpr float kDarkenTime = 1;
constexpr int kEnergyScatter = 20;

DamageInfo PlainHit(int value) {
  return {.value = value, .miss = value == 0};
}

}  // namespace

bool EnemyUnit::IsObstacle(const Node& node) {
  return node.tag == "Block" || node.name.starts_with("Wall") || node.name.starts_with("Block");
}

void EnemyUnit::AddPylonShield(std::string type, GameUnit* from) {
  buffManager->AddBuff(std::move(type), BaseEquipment::FromValues({{"BuffTime", "-1"}, {"DefPer", "80"}}),
                       from);
}

void EnemyUnit::Damaged(DamageInfo info, GameUnit* from) {
  if (!live) return;
  // Runs before the weakening, so a value changed here is still reduced when the hit is a repeat.
  if (_damagedPostProcess) info = _damagedPostProcess(std::move(info));
  WeakenRepeatedHit(info);
  GameUnit::Damaged(info, from);
  if (_stunable) _stunTime = kStunTime;
  if (!info.miss) Flinch();
  if (ai) ai->HandleDamaged(from);
  // Only a hit from the player recoils; a null source, as an ordinary trap passes, fails the cast.
  if (dynamic_cast<PlayerUnit*>(from)) RecoilFrom(*from, info);
}

// An arc comes after every earlier hit of its volley, but takes no shot's place: the volley's own hits are
// weakened by each other only, as their cards say.
void EnemyUnit::WeakenRepeatedHit(DamageInfo& info) {
  // Ids of zero or less belong to no volley, and their hits are never weakened.
  if (info.arrowId <= 0) return;
  VolleyHits& hits = _arrowVisited[info.arrowId];
  // Four shots of 100 from one volley deal 100, 70, 70 and 30. A bolt after two shots and one bolt
  // has three hits before it and is worth 0.3, yet the next shot still counts only the two shots.
  const int earlierHits = info.bolt ? hits.shots + hits.bolts++ : hits.shots++;
  if (earlierHits == 0) return;
  const float share = earlierHits <= kEarlyRepeats ? kEarlyRepeatShare : kLateRepeatShare;
  info.value = RoundToInt(static_cast<float>(info.value) * share);
}

void EnemyUnit::Flinch() {
  if (!ai || _isAttacking) return;
  const bool walking = _moveStunable && ai->state() == BaseAI::State::Move;
  // An enemy in any state but walking or idle is not disturbed, and neither is a walking one that
  // cannot be move-stunned.
  if (!walking && ai->state() != BaseAI::State::Idle) return;
  if (walking) MoveStun(kStunTime);
  if (_showDamageAnim && controller) controller->Damaged();
}

void EnemyUnit::MoveStun(float time) {
  // The speed is saved only when no stun is running. A second hit during the stun would otherwise
  // save the 0, and MoveStunEnd would leave the enemy standing for good; it only restarts the
  // time.
  if (_moveStunTime <= 0) _originSpeed = std::exchange(speed, 0);
  _moveStunTime = time;
}

void EnemyUnit::MoveStunEnd() {
  speed = _originSpeed;
}

void EnemyUnit::RecoilFrom(const GameUnit& player, const DamageInfo& info) {
  const float power = player.GetKnockbackPower();
  float shake = 0;
  if (power > 0) {
    Knockback(info.critical ? power * kCriticalKnockback : power,
              Utility::GetArrowVector(info.arrowPos, pos()));
    shake = kShake;
  }
  // The factors multiply: an elemental critical hit shakes by 2 x 1.3 x 1.7 = 4.42. Without
  // knockback power the shake is 0 and they leave it so.
  if (info.attribute != ResourceEquipment::Attribute::Normal) shake *= kElementShake;
  if (info.critical) shake *= kCriticalShake;
  Scene_Game::Instance->followCamera->Shake(shake, true, false, 1);
}

void EnemyUnit::OnTriggerEnter2DCallback(ColliderCallback& callback, Collider& other) {
  if (!live) return;
  // Traps are tried on entry as well as on stay, so the first touch counts without waiting for the
  // next callback.
  OnHitboxCallback(callback, other);
  if (&callback == _weakCollider) {
    auto* arrow = other.node().GetInParents<Arrow>();
    if (arrow && arrow->team != team) arrow->Hit(this);
  } else if (controller && &callback == controller->attackCollider) {
    Strike(other);
  }
}

void EnemyUnit::OnTriggerStay2DCallback(ColliderCallback& callback, Collider& other) {
  if (live) OnHitboxCallback(callback, other);
}

void EnemyUnit::OnHitboxCallback(const ColliderCallback& callback, const Collider& other) {
  if (&callback != _weakCollider || Scene_Game::Instance->paused()) return;
  const auto* trap = other.node().Get<Trap>();
  if (!trap || !trap->hitEnemy) return;

  // The fields that the player's shots leave hit an enemy once a term however many of them overlap.
  double& safeUntil = trap->fromPlayer ? _playerFieldSafeUntil : _trapSafeUntil[trap->id];
  if (_battleTime < safeUntil) return;
  // Entry and stay share this limit: a hit at battle time 12 with a term of 0.5 blocks the next
  // until 12.5, and an enemy that remains inside is hit again after that.
  safeUntil = _battleTime + trap->damageTerm;
  if (trap->fromPlayer) {
    trap->Hit(*this);
  } else {
    Damaged(PlainHit(trap->damage), nullptr);
  }
}

void EnemyUnit::Strike(const Collider& other) {
  const Node& touched = other.node();
  auto* victim = touched.GetInParents<GameUnit>();
  // A unit is struck only through the part named "WeakCollider", so brushing its other colliders
  // does nothing.
  if (victim && victim->team != team && touched.name == "WeakCollider")
    victim->Damaged(PlainHit(GetAtk()), this);

  auto* object = touched.GetInParents<WorldObject>();
  // Objects are a separate case from units: they must allow rush hits, this enemy must have a
  // positive `objectAtk`, and the touch must be on the object's own rush collider.
  if (!object || !object->rushHit || objectAtk <= 0) return;
  if (object->rushWeakCollider && &object->rushWeakCollider->node() == &touched) {
    object->Hit({.objectValue = objectAtk});
  }
}

void EnemyUnit::OnTriggerEnter(Collider& other) {
  ReportObstacle(other);
}

void EnemyUnit::OnCollisionEnter(const Collision& contact) {
  ReportObstacle(*contact.collider);
}

void EnemyUnit::ReportObstacle(const Collider& other) {
  if (ai && IsObstacle(other.node())) ai->HandleEvent("Collision");
}

void EnemyUnit::Die() {
  if (!live) return;
  // Cleared before anything else, so that a call coming back here from the steps below returns at
  // once.
  live = false;
  moveCollider->SetEnabled(false);
  StopIdleSound();
  ShowDeath();

  // Comes before the scene is told of the death, so whatever the brood adds is in place by then.
  if (ai) ai->SpawnBrood();
  Scene_Game::Instance->HandleEnemyDead(this);
  Scene_Game::Instance->RequestCheckTarget();
  DropEnergy();
  if (ai) ai->HandleDie();
}

void EnemyUnit::ShowDeath() {
  if (!resUnit->boss) hpGauge->node().SetActive(false);
  SetAutoTargeted(false);
  ShowShield(false);
  // Without a controller the corpse is not darkened, and its particles are not stopped here
  // either.
  if (!controller) return;
  controller->Die();
  controller->DOColor(kCorpseColor, kDarkenTime, -1);
  for (ParticleSystem* particles : unitBody->GetAllInChildren<ParticleSystem>()) particles->Stop();
}

void EnemyUnit::DropEnergy() {
  // Each point of energy becomes a drop of its own, thrown up to 20 units away on each axis; zero
  // or less drops nothing.
  for (int chunk = 0; chunk < _energy; ++chunk) {
    const Vec3 scatter{Random::Range(-kEnergyScatter, kEnergyScatter),
                       Random::Range(-kEnergyScatter, kEnergyScatter), 0};
    Scene_Game::Instance->CreateEnergy(pos(), 1, pos() + scatter);
  }
}

}  // namespace df
