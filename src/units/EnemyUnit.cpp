/*
 * Sets an enemy up from its data row and drives it frame by frame. Init builds on the row that
 * GameUnit::Init loads, so it goes no further without one. Tick then steps the behaviour object
 * and walks the current path. A path asked for through MoveTo comes back by callback into SetPath,
 * which thins it out for WalkPath to follow one waypoint at a time. While the game is paused Tick
 * stops before its clock advances, so the path cool-down stands still too.
 */
#include "units/EnemyUnit.h"

#include <array>

#include "ai/AIFactory.h"
#include "ai/BaseAI.h"
#include "battle/Map.h"
#include "battle/Scene_Game.h"
#include "core/Constants.h"
#include "core/assets/SimpleAssetDB.h"
#include "core/timers/WorkTimer.h"
#include "core/utility/Geometry.h"
#include "core/utility/Hierarchy.h"
#include "core/utility/Layers.h"
#include "core/utility/RandomChoice.h"
#include "engine/audio/Audio.h"
#include "engine/base/Time.h"
#include "engine/paths/PathFinder.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "screens/hud/Gauge.h"
#include "units/UnitController.h"

namespace df {
namespace {

using HpType = ResourceUnit::HpType;

constexpr std::array kRandomHpTypes{HpType::Normal, HpType::Armor, HpType::Android};
constexpr float kGaugeAboveHead = 15;
constexpr int kDefaultArrowRange = 350;
constexpr float kPathCooltime = 0.3f;
constexpr float kWaypointReach = 10;

bool LieInLine(Vec2 a, Vec2 b, Vec2 c) {
  const Vec2 in = Utility::GetArrowVector(a, b);
  const Vec2 out = Utility::GetArrowVector(b, c);
  return Approximately(in.x, out.x) && Approximately(in.y, out.y);
}

}  // namespace

EnemyUnit::EnemyUnit() = default;
EnemyUnit::~EnemyUnit() = default;

void EnemyUnit::Describe(Fields& fields) {
  GameUnit::Describe(fields);
  fields("autoTargeted", autoTargeted);
  fields("autoTargetedGauge", autoTargetedGauge);
}

// The unit must already stand at its starting place, because that position is recorded as the one
// it is put back to when it leaves the map.
void EnemyUnit::Init(int id) {
  GameUnit::Init(id);
  if (!resUnit) return;
  SetUnitTemplate(resUnit->GetTemplateName());
  team = Constants::Team::Enemy;
  InitGauge();
  ai = AIFactory::GetAI(*this, resUnit->aiType);
  _stunable = false;
  _originPos = pos();
  InitShots();
  moveCollider->SetEnabled(resUnit->movable);
  rigidbody->frozen = !resUnit->movable;
  SetAutoTargeted(false);
  InitShieldLook();
  StartIdleSound();
}

void EnemyUnit::InitGauge() {
  const Vec2 aboveHead(0, resUnit->height + kGaugeAboveHead);
  hpGauge->rectTransform->SetAnchoredPosition(aboveHead);
  autoTargetedGauge->SetAnchoredPosition(aboveHead);
  // The unit's own bar is hidden before the handle passes to the scene's boss bar below. In the
  // other order this line would switch the boss bar off.
  hpGauge->node().SetActive(!resUnit->boss);
  SetHpType(resUnit->hpType == HpType::Random ? Utility::Pick(kRandomHpTypes) : resUnit->hpType);
  if (resUnit->boss) hpGauge = Scene_Game::Instance->bossGauge;
  hpGauge->Set(hp, maxHp, true);
}

void EnemyUnit::InitShots() {
  _directionToTarget = true;
  arrowType = resUnit->arrowType;
  arrowTemplate = resUnit->arrowTemplate;
  arrowSound = resUnit->arrowSound;
  arrowSpeed = resUnit->arrowSpeed;
  arrowOffsetY = resUnit->arrowOffsetY;
  arrowRange = static_cast<float>(resUnit->GetValueInt("ArrowRange", kDefaultArrowRange));
  arrowWallRicochet = resUnit->GetValueInt("WallRicochet", -1);
}

void EnemyUnit::InitShieldLook() {
  const auto follow = [this](bool added) {
    return Owned([this, added](const std::string& type) {
      if (type != kPylonBuff && type != kPylonObjectBuff) return;
      // Either buff alone keeps the shield up: when PylonBuff goes while PylonObjBuff remains, it
      // still shows. On a dead unit each change hides it.
      ShowShield(live && (added || buffManager->Has(type == kPylonBuff ? kPylonObjectBuff : kPylonBuff)));
    });
  };
  buffManager->SetOnAdded(follow(true));
  buffManager->SetOnRemoved(follow(false));
}

void EnemyUnit::ShowShield(bool show) {
  if (Node* shield = controller ? controller->GetNamedObject("Shield") : nullptr) shield->SetActive(show);
}

void EnemyUnit::StartIdleSound() {
  const std::string sound = resUnit->GetValueText("IdleSound");
  if (sound.empty()) return;
  Audio::Play(sound);
  const float length = Audio::GetClipLength(sound);
  if (length > 0) _idleSound = WorkTimer::Do(length, Owned([sound] { Audio::Play(sound); }), {}, true);
}

void EnemyUnit::StopIdleSound() {
  if (!_idleSound.empty()) WorkTimer::Stop(std::exchange(_idleSound, {}));
}

void EnemyUnit::Clear() {
  GameUnit::Clear();
  StopIdleSound();
}

void EnemyUnit::SetUnitTemplate(const std::string& name) {
  GameUnit::SetUnitTemplate(name);
  // The search starts at the new body, because the one it replaces lasts until the end of the frame.
  if (Node* weakSpot = unitBody ? Utility::Search(*unitBody, "WeakCollider") : nullptr) {
    _weakCollider = &weakSpot->GetOrAdd<ColliderCallback>();
    _weakCollider->Init(this, -1);
  }
  // The collider's layer comes second, or the one given to the whole unit would replace it.
  Utility::SetLayer(node(), "Enemy", true);
  moveCollider->node().SetLayer("EnemyMove");
}

void EnemyUnit::SetHpType(HpType type) {
  hpType = type;
  if (resUnit->boss) return Scene_Game::Instance->ReloadBossGaugeHpType();
  const std::string bar = HPBAR + std::string(EnumName(type));
  hpGauge->directGauge->sprite = SimpleAssetDB::GetSprite(bar);
  hpGauge->gauge->sprite = SimpleAssetDB::GetSprite(bar + TRAIL);
}

HpType EnemyUnit::GetHpType() const {
  return hpType == HpType::None ? resUnit->hpType : hpType;
}

void EnemyUnit::SetAutoTargeted(bool targeted) {
  autoTargeted->node().SetActive(targeted);
  autoTargetedGauge->node().SetActive(targeted && !resUnit->boss && !Scene_Game::Instance->removeUI());
}

// A stun withholds the behaviour but not the walk. The frame that uses the stun up still skips the
// behaviour: with 0.01 s left and a frame of 0.02 s, the timer falls to -0.01 and the behaviour
// resumes a frame later.
void EnemyUnit::Tick() {
  GameUnit::Tick();
  const Scene_Game& hub = *Scene_Game::Instance;
  if (hub.paused() || !live) return;
  if (hub.currentMap && !hub.currentMap->InMap(pos())) SetPosition(_originPos);
  UpdateTorsoAngle(_rotateTorso && controller && controller->torso);
  _battleTime += Time::delta();
  if (_stunTime > 0) {
    _stunTime -= Time::delta();
  } else {
    StepBehaviour();
  }
  if (live) WalkPath();
}

void EnemyUnit::StepBehaviour() {
  if (_moveStunTime > 0 && (_moveStunTime -= Time::delta()) <= 0) MoveStunEnd();
  // Buffs act on the behaviour by stretching its time: at an attackSpeedPer of 0.5, a frame of
  // 0.02 s counts as 0.01 s.
  if (ai) ai->Step(Time::delta() * buffManager->attackSpeedPer);
}

void EnemyUnit::FixedUpdate() {
  if (ai && live && _stunTime <= 0 && !Scene_Game::Instance->paused()) ai->FixedStep();
}

// The base goes first, so "SkillEnd" has already cleared the attacking flag when the behaviour
// hears of it.
void EnemyUnit::HandleEvent(const std::string& name) {
  GameUnit::HandleEvent(name);
  if (ai) ai->HandleEvent(name);
  if (name == "CutsceneEnd") Scene_Game::Instance->EndCutscene();
}

void EnemyUnit::Move(Vec2 dir, bool runAnim) {
  Move(dir);
  if (runAnim && controller) controller->SetRun();
}

float EnemyUnit::GetMoveColliderWidth() const {
  const auto* feet = dynamic_cast<const CircleCollider*>(moveCollider.get());
  return feet ? 2 * feet->radius() : 0;
}

void EnemyUnit::Idle() {
  if (controller) controller->SetIdle();
}

// After a request at 2.0 s, those before 2.3 s are dropped, even for a new goal. The old path is
// walked until the new one arrives.
void EnemyUnit::MoveTo(Vec2 goal) {
  if (_battleTime < _nextPathAt) return;
  _nextPathAt = _battleTime + kPathCooltime;
  const Map* map = Scene_Game::Instance->currentMap;
  if (PathFinder* finder = map ? map->pathFinder() : nullptr) {
    finder->FindPath(node().worldPosition(), goal,
                     Owned([this](const PathFinder::Path& path) { SetPath(path); }));
  }
}

// Keeps only the turns of the path and its end.
void EnemyUnit::SetPath(const std::vector<Vec2>& path) {
  if (path.size() < 2) return;
  // The first point, where the search began, is left out. A path of fewer than two points changes
  // nothing, so an earlier one stays in use.
  _path = {path[1]};
  for (std::size_t i = 2; i < path.size(); ++i) {
    // From (0,0), (1,0), (2,0), (3,0), (3,1) this keeps (1,0), (3,0) and (3,1). Testing for the
    // last point first keeps path[i + 1] within range.
    if (i + 1 == path.size() || !LieInLine(_path.back(), path[i], path[i + 1])) _path.push_back(path[i]);
  }
}

void EnemyUnit::WalkPath() {
  if (_path.empty()) return;
  const Vec2 waypoint = _path.front();
  Move(Utility::GetArrowVector(node().worldPosition(), waypoint), true);
  // The unit need not hit the point exactly: at 200 units a second and 60 frames a second it
  // covers about 3.3 units a frame, and could otherwise step back and forth across it.
  if (Utility::Distance(node().worldPosition(), waypoint) > kWaypointReach) return;
  _path.erase(_path.begin());
  if (_path.empty()) Idle();
}

}  // namespace df
