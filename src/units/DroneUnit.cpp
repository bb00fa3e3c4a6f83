/*
 * Moves, poses and arms a flying unit that trails a player unit. Init reads its numbers from the
 * unit's table entry and restarts its timers; Update then ticks the base unit and eases the drone
 * towards its post, while the attack steps run only when they are called. DoAttack shoots at once
 * or triggers an animation, and a missile leaves when the "ShootMissile" event arrives. Both kinds
 * of shot need `target`, which UpdateAttack refreshes, and both hold a pose that keeps
 * UpdatePosition from turning the drone.
 */
#include "units/DroneUnit.h"

#include "battle/Game.h"
#include "battle/Scene_Game.h"
#include "core/Constants.h"
#include "core/assets/SimpleAssetDB.h"
#include "core/utility/Delay.h"
#include "core/utility/Hierarchy.h"
#include "core/utility/Interface.h"
#include "core/utility/RandomChoice.h"
#include "data/tables/ResourceUnit.h"
#include "engine/audio/Audio.h"
#include "engine/base/Time.h"
#include "engine/templates/Templates.h"
#include "engine/ui/UiRect.h"
#include "screens/hud/Gauge.h"
#include "screens/story/SayBalloon.h"
#include "units/EnemyUnit.h"
#include "units/UnitController.h"
#include "units/equipment/EquipmentManager.h"
#include "units/field/Cannon.h"
#include "units/player/PlayerUnit.h"
#include "units/projectiles/ArrowFactory.h"

namespace df {
namespace {

constexpr int kCompanionId = 10001;
constexpr float kBalloonBelowTop = 5;
constexpr float kGaugeAboveTop = 2;
constexpr int kJitter = 50;
/// It flies, so it is drawn over everything that walks.
constexpr float kNearer = 50;

constexpr float kDefaultAttackDelay = 3;
constexpr float kAttackPoseTime = 0.5f;
constexpr float kPlayerAtkShare = 0.1f;
constexpr float kMissileInterval = 2;
constexpr float kMissileDamageRatio = 10;

// The shooting-down. Its shots end short of the drone; the impact is staged.
constexpr Vec2 kCannonOffset{150, 50};
constexpr float kCannonAimTime = 0.5f;
constexpr float kCannonShotSpeed = 250;
constexpr float kCannonShotReach = 0.9f;
constexpr float kCannonFlightTime = 0.6f;
constexpr float kFallTime = 1;

/// Counts a timer down by this frame; true when it has run out.
bool RunsOut(float& timer) {
  // The timer stays at or below zero, so the answer remains true on every later call until the
  // caller reloads it.
  return (timer -= Time::delta()) <= 0;
}

}  // namespace

void DroneUnit::Init(int id) {
  GameUnit::Init(id);
  if (!resUnit) return;
  _templateName.clear();  // Every life gets a fresh body, whatever became of the last.
  SetUnitTemplate(resUnit->GetTemplateName());
  team = Constants::Team::Player;
  maintain = resUnit->GetValueBool("Maintain");
  _movable = resUnit->GetValueBool("Movable", true);
  _movingDelta = {};
  // Delay and interval start equal, so the first attack comes after a full wait and not at once.
  _attackDelay = _attackInterval = resUnit->GetValueFloat("AttackDelay", kDefaultAttackDelay);
  _attackIntervalRatio = 1;
  _selfDamage = resUnit->GetValueInt("SelfDamage");
  _selfDamageDelay = _selfDamageInterval = resUnit->GetValueFloat("SelfDamageInterval");

  if (sayBalloon) sayBalloon->node().SetPosition(Vec2(0, resUnit->height - kBalloonBelowTop));
  if (hpGauge) {
    hpGauge->node().SetActive(resUnit->GetValueBool("ShowHp"));
    hpGauge->rectTransform->SetAnchoredPosition({0, resUnit->height + kGaugeAboveTop});
  }
}

void DroneUnit::Update() {
  if (Game::Instance && Game::Instance->IsLobby()) return;
  Tick();
  if (!_movable) return;
  Jitter();
  UpdatePosition(false);
}

void DroneUnit::Jitter() {
  // A new pull is drawn each frame, but the offset covers only a frame's share of the way to it,
  // so the drone wanders instead of shaking. In a frame of 0.02 seconds a pull of 50 moves an
  // offset of 0 to 1.
  const Vec2 pull{Random::Range(-kJitter, kJitter), Random::Range(-kJitter, kJitter)};
  _movingDelta = Lerp(_movingDelta, pull, Time::delta());
}

// It hovers over Van's health bar, never on it: its post, wherever the drift takes it, stands high enough to
// pass over the bar, and while it trails him as he walks up it rides on the bar rather than sink onto it.
void DroneUnit::UpdatePosition(bool force) {
  if (!followTarget) return;
  const Vec2 here = pos();
  // The post lies on the side the target faces: with the target at (100, 0) it is (120, 75) when
  // he faces right and (80, 75) when he faces left.
  const Vec2 post = Vec2(followTarget->pos()) + _distance * Vec2(followTarget->right() ? 1 : -1, 1);
  // During the attack pose the drone keeps facing its victim, as StrikeAttackPose turned it.
  if (!_isAttacking) SetFlip(here.x < post.x);
  const Bounds drawn = Utility::DrawnArea(node());
  // The drawn box as it would be with the drone at `place`, so that a position can be tried before
  // the node moves.
  const auto movedTo = [&](Vec2 place) { return Bounds{drawn.min + place - here, drawn.max + place - here}; };
  Vec2 goal = post + _movingDelta;
  // An inverted box covers nothing, so there is nothing to lift over the bar.
  if (drawn.min.x <= drawn.max.x) {
    // Tries the goal's height with the drawn box centred on the target, whatever the sideways
    // drift. With the drone at x 100, its box centred on 104 and the target at 50, the place tried
    // is 46, which puts the box's centre on 50.
    const Bounds overVan = movedTo({followTarget->pos().x + here.x - drawn.center().x, goal.y});
    goal.y += followTarget->RiseOverHealthBar(overVan);
  }
  // A forced move has weight 1 and lands on the goal; otherwise a frame of 0.02 seconds covers 2
  // of 100 units. The eased point is checked against the bar again, because it can lie lower than
  // the goal.
  Vec2 next = Lerp(here, goal, force ? 1 : Time::delta());
  if (drawn.min.x <= drawn.max.x) next.y += followTarget->RiseOverHealthBar(movedTo(next));
  node().SetPosition(Vec3(next, Scene_Game::GetZ(next.y) - kNearer));
}

void DroneUnit::SetTrigger(std::string_view name) {
  if (name == "WARNING") {
    // The first warning passes; later ones stop here, before the sound and the animation alike.
    // Init does not clear the flag.
    if (std::exchange(warned, true)) return;
    Audio::Play("46_Warning2");
  }
  if (name == "DANGER") Audio::Play("46_Warning");
  if (name == "CLEAR") Audio::Play("52_YorxClear");
  if (controller) controller->SetTrigger(name);
}

void DroneUnit::EndEmoji() {
  if (std::exchange(_isEmojing, false)) controller->SetTrigger("EMOEND");
}

// The steps belong to the body, so a new life, which replaces it, calls them off.
void DroneUnit::DestroyAnimation() {
  SetFlip(false);
  // Without a target UpdatePosition returns early, so the drone holds still and the cannons placed
  // around it stay on their mark.
  followTarget = nullptr;
  PlaceCannon({-kCannonOffset.x, kCannonOffset.y});
  PlaceCannon(kCannonOffset);
  // Counted from now, the cannons fire at 0.5 seconds, the drone is hit at 1.1 and it is switched
  // off at 2.1.
  const float impact = kCannonAimTime + kCannonFlightTime;
  Utility::WorkTimer(impact, unitBody->Owned([this] { SetTrigger("DESTROY"); }));
  Utility::WorkTimer(impact + kFallTime, unitBody->Owned([this] { node().SetActive(false); }));
}

void DroneUnit::PlaceCannon(Vec2 offset) {
  const Node* source = SimpleAssetDB::GetTemplate("Cannon");
  // Without the template this side has no cannon, shot or impact effect, but the timers set in
  // DestroyAnimation still bring the drone down.
  if (!source) return;
  const Vec2 place = Vec2(pos()) + offset;
  Instantiate(source, node().parent()).Require<Cannon>().Init(place, kCannonAimTime, &node(), false, true);
  // The offset (150, 50) is about 158 long, so the shot may fly about 142. At speed 250 that takes
  // some 0.57 seconds, just under the 0.6 after which the impact is shown.
  const float range = glm::length(offset) * kCannonShotReach;
  Utility::WorkTimer(kCannonAimTime, unitBody->Owned([this, place, range] { FireCannon(place, range); }));
}

void DroneUnit::FireCannon(Vec2 from, float range) {
  if (Arrow* shot = ArrowFactory::Instance->Make("Energy_00")) {
    shot->SetPosition(from).SetSpeed(kCannonShotSpeed).SetType(ArrowType::Bullet).DirectionTo(pos());
    shot->SetMaxDistance(range).SetTeam(Constants::Team::Enemy).From(this).SetIgnoreWall(true).Shoot();
  }
  Audio::Play("42_Eve_Canon_Shoot");
  Utility::WorkTimer(kCannonFlightTime, unitBody->Owned([this] {
    ShowEffect("Fx_impact_02", {0, resUnit->height / 2, 0});
    Audio::Play("se_mob_common_damaged");
  }));
}

void DroneUnit::HandleEvent(const std::string& name) {
  GameUnit::HandleEvent(name);
  if (name == "ShootMissile") ShootMissile();
}

void DroneUnit::ShootSkill(float /*angle*/) {
  if (!target) return;
  if (Arrow* shot = MakeArrow(resUnit->arrowTemplate, ArrowType::Bullet, resUnit->arrowSpeed)) {
    // Aims at half the target's height, since its position is taken as the foot of the body.
    shot->DirectionTo(Vec2(target->pos()) + Vec2(0, target->resUnit->height / 2)).Shoot();
  }
  StrikeAttackPose();
  // A negative sum counts as zero, so equipment can never lower the chance already built up.
  _stepCritical += std::max(EquipmentManager::Instance().GetValueSum("DroneCriticalStep"), 0);
}

void DroneUnit::ShootMissile() {
  if (!target) return;
  if (Arrow* missile =
          MakeArrow(resUnit->GetValueText("MissileArrowPrefab", "Arrow_10133"), ArrowType::Parabola,
                    resUnit->GetValueFloat("MissileSpeed", resUnit->arrowSpeed))) {
    missile->SetParabolaRotate(true).GoalTo(target->pos()).SetDamageRatio(kMissileDamageRatio).Shoot();
  }
  StrikeAttackPose();
}

// Gives an arrow with its muzzle mirrored to the facing side, its owner and its team set. Aiming
// and Shoot are left to the caller, and the result is null when the factory makes none.
Arrow* DroneUnit::MakeArrow(std::string_view name, ArrowType type, float arrowSpeed) {
  Arrow* arrow = ArrowFactory::Instance->Make(name);
  if (!arrow) return nullptr;
  const Vec2 muzzle(_right ? resUnit->arrowOffsetX : -resUnit->arrowOffsetX, resUnit->arrowOffsetY);
  arrow->SetPosition(Vec2(node().worldPosition()) + muzzle).SetSpeed(arrowSpeed).SetType(type);
  return &arrow->SetTeam(Constants::Team::Player).From(this);
}

void DroneUnit::StrikeAttackPose() {
  _isAttacking = true;
  _attackTime = kAttackPoseTime;
  // Reads `target` unchecked; both callers have returned already if there is none.
  SetFlip(pos().x < target->pos().x);
}

DamageInfo DroneUnit::GetDamage(GameUnit* /*victim*/, float ratio) {
  // With a step of 30, four shots without a critical hit build up 120, which is rolled as 100. A
  // critical hit then spends the whole store.
  const bool critical = Utility::Chance(std::min(_stepCritical, 100));
  if (critical) _stepCritical = 0;

  const auto playerAtk = static_cast<float>(Scene_Game::Instance->player->atk);
  // With a player attack of 200, an own attack of 30 and a bonus of 25 percent, the base is 20 +
  // 30 + 50 = 100, doubled by a critical hit. A result that rounds to 0 is reported as a miss.
  float base = playerAtk * kPlayerAtkShare + static_cast<float>(atk);
  const float bonusPer = EquipmentManager::Instance().GetValueSumF("DroneAtkPerPlayerAtk");
  if (bonusPer > 0) base += static_cast<float>(RoundToInt(bonusPer / 100 * playerAtk));

  const int value = RoundToInt((critical ? 2.f : 1.f) * base * ratio);
  return {.value = value, .critical = critical, .miss = value == 0};
}

void DroneUnit::SetMissisleSystem(bool on) {
  _missileSystem = on;
  _missileDelay = _missileInterval = kMissileInterval;
  if (controller) controller->SetBool("isRocket", true);
}

void DroneUnit::UpdateAttack() {
  target = Scene_Game::Instance->FindNearestTarget(pos());
  // While attacks are off the timer stands still. With no target it runs out and is not reloaded,
  // so the drone attacks as soon as one appears.
  if (!_attackable || !RunsOut(_attackDelay) || !target) return;
  // SetAttackInterval(0.25) leaves a ratio of 0.75, which turns a wait of 3 seconds into 2.25.
  _attackDelay = _attackInterval * _attackIntervalRatio;
  DoAttack();
}

void DroneUnit::DoAttack() {
  // An animator without the ATTACK parameter could not answer the trigger, so the shot is made
  // directly.
  if (!controller || !controller->animator || !Utility::HasParameter(*controller->animator, "ATTACK")) {
    return ShootSkill(0);
  }
  controller->SetBattle(target != nullptr);
  if (resUnit->id == kCompanionId) {
    controller->SetFloat("Weapon_Blend",
                         static_cast<float>(EquipmentManager::Instance().GetValueSum("DroneWeapon")));
  }
  controller->SetTrigger("ATTACK");
}

void DroneUnit::UpdateAttackMotion() {
  // The test for a positive time ends the pose once and keeps an idle timer from running on below
  // zero.
  if (_attackTime > 0 && RunsOut(_attackTime)) _isAttacking = false;
}

void DroneUnit::UpdateMissileSystem() {
  if (!_missileSystem || !RunsOut(_missileDelay)) return;
  // Reloaded before the target is checked, so a turn without a target is lost and not saved up,
  // unlike in UpdateAttack.
  _missileDelay = _missileInterval;
  if (target) SetTrigger("ROCKET");
}

void DroneUnit::UpdateSelfDamage() {
  // An interval of zero or less turns self-damage off.
  if (_selfDamageInterval <= 0 || !RunsOut(_selfDamageDelay)) return;
  _selfDamageDelay = _selfDamageInterval;
  Damaged({.value = _selfDamage}, this);
}

}  // namespace df
