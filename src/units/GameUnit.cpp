/*
 * Holds what units in a battle have in common: their numbers, body, place, facing, knockback and
 * torso aim. Init copies the row into the fields, and SetUnitTemplate hangs a body with its
 * controller under the node. Tick runs the buffs and clears the physics velocity, so that units
 * get about by having their positions set, through Move or a knockback. Animation events come in
 * through HandleEvent, which ends an attack or asks for a shot.
 */
#include "units/GameUnit.h"

#include "battle/Map.h"
#include "battle/Scene_Game.h"
#include "core/Colors.h"
#include "core/assets/SimpleAssetDB.h"
#include "data/tables/ResourceUnit.h"
#include "engine/base/Time.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Fields.h"
#include "engine/templates/Templates.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiRect.h"
#include "screens/hud/Gauge.h"
#include "screens/story/SayBalloon.h"
#include "units/UnitController.h"
#include "units/player/PlayerUnit.h"

namespace df {
namespace {

constexpr float kBalloonClearance = 25;
constexpr float kHideTime = 0.2f;
constexpr float kKnockbackScale = 5;
constexpr float kKnockbackTime = 0.3f;
constexpr float kMaxTorsoAngle = 45;
/// Puts an effect in front of the body.
constexpr Vec3 kEffectDepth{0, 0, -1};

/// How high a direction points, from 0 for straight down through 0.5 for level to 1 for straight up.
float GetElevation(Vec2 direction) {
  const float halfTurns = std::atan2(direction.y, direction.x) / kPi;
  if (halfTurns <= -0.5f) return -halfTurns / 2;
  return halfTurns >= 0.5f ? 1.5f - halfTurns : 0.5f + halfTurns;
}

}  // namespace

void GameUnit::Describe(Fields& fields) {
  fields("unitBody", unitBody);
  fields("rigidbody", rigidbody);
  fields("controller", controller);
  fields("hpGauge", hpGauge);
  fields("sayBalloon", sayBalloon);
  fields("moveCollider", moveCollider);
}

void GameUnit::Init(int id) {
  Reset();
  resUnit = ResourceUnit::Get(id);
  if (!resUnit) return Log::Error("ResourceUnit is null (ID={0})", id);

  atk = resUnit->atk;
  hp = maxHp = resUnit->hp;
  speed = resUnit->speed;
  objectAtk = resUnit->GetValueInt("ObjectAtk");
  if (hpGauge) hpGauge->Set(hp, maxHp);
  live = true;
  // A new manager leaves the last life's buffs behind, and with them the callbacks set on the old
  // one, so those have to be set again after Init.
  buffManager = std::make_shared<BuffManager>(this);
  if (sayBalloon) sayBalloon->node().SetPosition(Vec2(0, height() + kBalloonClearance));
  // The balloon has just been put at its resting height. An old lift kept here would make the next
  // LateUpdate pull it down too far.
  _balloonLifted = 0;
}

// Another's balloon stands where Van's health bar comes when he walks close by behind them.
void GameUnit::LateUpdate() {
  const Scene_Game* hub = Scene_Game::Instance;
  if (!sayBalloon || !hub || hub->player.get() == this) return;
  const SayBalloon& balloon = *sayBalloon;
  RiseOverVansBar(sayBalloon->node(), _balloonLifted, [&] {
    // From the tip of its tail up.
    Bounds drawn = balloon.box->BoundsIn(nullptr);
    drawn.min.y = balloon.node().worldPosition().y;
    return drawn;
  });
}

// The old lift is taken back before `drawn` is called, so the bounds describe the piece at rest.
// Measured while raised, it would seem clear of the bar, drop, and rise again a frame later.
void GameUnit::RiseOverVansBar(Node& piece, float& lifted, const std::function<Bounds()>& drawn) const {
  if (lifted != 0) piece.SetPosition(piece.position() - Vec3(0, std::exchange(lifted, 0.f), 0));
  const PlayerUnit* van = Scene_Game::Instance ? Scene_Game::Instance->player.get() : nullptr;
  if (!van || !piece.activeInHierarchy()) return;
  lifted = van->RiseOverHealthBar(drawn());
  if (lifted != 0) piece.SetPosition(piece.position() + Vec3(0, lifted, 0));
}

void GameUnit::Reset() {
  _isAttacking = false;
  _hitable = true;
  UpdateTorsoAngle(false);
}

void GameUnit::Clear() {
  _knockbackTween.Kill();
}

void GameUnit::SetUnitTemplate(const std::string& name) {
  if (name == _templateName) return;
  // Destruction waits for the end of the frame, so the old body is switched off at once to keep
  // two from showing.
  if (unitBody) {
    unitBody->SetActive(false);
    unitBody->Destroy();
  }
  const Node* source = SimpleAssetDB::GetCharacter(name);
  if (!source) {
    Log::Error("Can't find character template: {}", name);
    return node().Destroy();
  }

  unitBody = &Instantiate(source, &node(), Vec3(0));
  unitBody->SetActive(true);
  _templateName = name;
  _originScale = unitBody->scale();
  controller = unitBody->Get<UnitController>();
  if (!controller) return;
  controller->target = this;
  // A body swapped in during a pause would otherwise animate while the unit is frozen.
  if (_paused) controller->Pause();
}

void GameUnit::Tick() {
  if (Scene_Game::Instance->paused()) return;
  buffManager->Tick();
  if (rigidbody) rigidbody->velocity = Vec2(0);
}

void GameUnit::Pause() {
  _paused = true;
  if (controller) controller->Pause();
}

void GameUnit::Resume() {
  _paused = false;
  if (controller) controller->Resume();
}

// The flag counts at once, although the fade takes 0.2 s: Damaged returns early while it is set. A
// boss keeps its bar.
void GameUnit::Hide() {
  hide = true;
  FadeBody(0);
  if (hpGauge && !resUnit->boss) hpGauge->node().SetActive(false);
  Scene_Game::Instance->RequestCheckTarget();
}

void GameUnit::Appear() {
  hide = false;
  FadeBody(1);
  if (hpGauge) hpGauge->node().SetActive(true);
  Scene_Game::Instance->RequestCheckTarget();
}

void GameUnit::FadeBody(float alpha) {
  if (!controller) return;
  controller->DOFade(alpha, kHideTime, nullptr, Colors::Alpha(1 - alpha));
  if (controller->shadow) Tweens::Fade(*controller->shadow, alpha, kHideTime);
}

float GameUnit::height() const {
  return resUnit ? resUnit->height : 0;
}

Vec3 GameUnit::pos() const {
  return {Vec2(node().position()), 0};
}

Vec2 GameUnit::GetCenter() const {
  return Vec2(pos()) + Vec2(0, (resUnit ? resUnit->floatingY : 0) + height() / 2);
}

float GameUnit::Distance(const GameUnit* other) const {
  return glm::distance(pos(), other->pos());
}

void GameUnit::SetPosition(Vec2 position, bool) {
  node().SetPosition(Vec3(position, Scene_Game::GetZ(position.y)));
  Scene_Game::Instance->RequestCheckTarget();
}

Vec2 GameUnit::GetMovedPosition(Vec2 dir) const {
  return Vec2(pos()) + dir * (Time::delta() * (speed * (speedRatio + additionalSpeedRatio)));
}

void GameUnit::Move(Vec2 dir) {
  MoveSetPosition(dir);
  if (dir.x != 0) SetFlip(dir.x > 0);
}

void GameUnit::MoveSetPosition(Vec2 dir) {
  SetPosition(GetMovedPosition(dir));
}

void GameUnit::SetFlip(bool right) {
  _right = right;
  // Facing right is the mirrored state. Scaling from _originScale rather than the current scale
  // keeps a repeated call from flipping the body back.
  if (unitBody) unitBody->SetScale(_originScale * Vec2(right ? -1 : 1, 1));
}

void GameUnit::Knockback(float distance, Vec2 force) {
  if (force == Vec2(0)) force = {_right ? -1 : 1, 0};
  if (resUnit->knockbackResistPer > 0) distance *= 1 - resUnit->knockbackResistPer / 100;

  // A push under way ends where it stands. The applied amount restarts at zero with it, or the
  // first step of the new push would subtract the old one's progress.
  _knockbackTween.Kill();
  _knockbackTweenValue = Vec2(0);
  const Vec2 goal = kKnockbackScale * distance * force;
  const float probeX = force.x * GetMoveColliderWidth() / 2;
  _knockbackTween = Tweens::Custom(
                        *this, kKnockbackTime, [] {},
                        [this, goal, probeX](float share) { FollowKnockback(goal * share, probeX); })
                        .SetEase(Ease::OutExpo);
}

// `goal` is the whole push so far, and only its growth since the last call is added, so the unit
// can walk meanwhile: from (25, 0) to (30, 0) it moves by 5. When its leading edge would enter a
// wall, the step is dropped but still counted, so it is not made up in a leap later. Without a map
// nothing moves.
void GameUnit::FollowKnockback(Vec2 goal, float probeX) {
  const Vec2 candidate = Vec2(pos()) + goal - std::exchange(_knockbackTweenValue, goal);
  const Map* map = Scene_Game::Instance->currentMap;
  if (map && !map->IsBlockOrWall(candidate + Vec2(probeX, 0))) node().SetPosition(candidate);
}

void GameUnit::SetSpeedRatio(float ratio) {
  speedRatio = ratio;
  if (controller) controller->SetMoveSpeed(ratio);
}

// Naming the class makes the call bypass overrides of SetSpeedRatio in derived units.
void GameUnit::UpdateMoveSpeed() {
  GameUnit::SetSpeedRatio(buffManager->moveSpeedPer);
}

void GameUnit::UpdateAttackSpeed() {
  _attackSpeed = buffManager->attackSpeedPer;
  if (controller) controller->SetAttackSpeed(_attackSpeed);
}

bool GameUnit::Attack() {
  if (_isAttacking) return false;
  if (target) SetFlip(target->pos().x > pos().x);
  _isAttacking = true;
  return true;
}

void GameUnit::HandleEvent(const std::string& name) {
  if (name == "SkillEnd") _isAttacking = false;
  // GameUnit's own ShootSkill is empty, so the event fires something only in units that override
  // it.
  if (name == "ShootSkill") ShootSkill(0);
}

int GameUnit::GetAtk() const {
  return resUnit->atk;
}

void GameUnit::UpdateTorsoAngle(bool adjust) {
  if (controller) controller->SetTorsoAngle(adjust ? GetTorsoAngle() : 0);
}

// A target behind the unit's back leaves the torso at rest.
float GameUnit::GetTorsoAngle() const {
  if (!target || !controller || !controller->torso) return 0;
  const Vec2 toTarget = target->pos() - pos();
  if (_right ? toTarget.x < 0 : toTarget.x > 0) return 0;

  // The torso follows the aim one to one, as far as it can turn.
  const float raise = Clamp01(2 * GetElevation(toTarget) - 0.5f);
  // A level target gives a raise of 0.5 and an angle of 0. One to the right and 22.5 degrees up
  // has an elevation of 0.625, a raise of 0.75 and an angle of 22.5. From 45 degrees up the angle
  // stays at 45.
  const float angle = (2 * raise - 1) * kMaxTorsoAngle;
  return controller->torso->scale().x > 0 ? -angle : angle;
}

void GameUnit::ShowEffect(std::string_view name, Vec3 offset, Vec3 scale, float rotation, bool world) {
  const Node* source = SimpleAssetDB::GetTemplate(name);
  if (!source) return Log::Error("Can't find effect: {}", name);

  Node& effect = Instantiate(source, &node(), offset + kEffectDepth);
  if (scale != Vec3(0)) effect.SetScale(Vec2(scale));
  effect.SetRotation(rotation);
  // The effect is made as a child first, so that its offset counts from the unit, and only then
  // moved to the unit's parent, where it no longer follows.
  if (world) effect.SetParent(node().parent(), true);
  effect.SetActive(true);
}

void GameUnit::Say(const std::string& text) {
  if (sayBalloon) sayBalloon->Show(text, nullptr);
}

}  // namespace df
