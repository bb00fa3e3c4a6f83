/*
 * Runs the decisions of an enemy as timed actions with an optional queue behind them. Step looks
 * for a target, lets the current action work, counts its time down and, when that is used up,
 * calls the end hook and moves on to the queue. Noticing the player or being hit by him sets the
 * target and spreads the alarm to fellows nearby. Helpers for free points, rushes and death are
 * shared with the subclasses.
 */
#include "ai/BaseAI.h"

#include "battle/Map.h"
#include "battle/Scene_Game.h"
#include "core/utility/Geometry.h"
#include "engine/base/Random.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Node.h"
#include "units/EnemyUnit.h"
#include "units/UnitController.h"
#include "units/player/PlayerUnit.h"

namespace df {
namespace {

constexpr float kBroodSpacing = 20;
constexpr int kFreePointTries = 100;

}  // namespace

Temperament::Temperament(const ResourceUnit& row) {
  sight = row.GetValueFloat("Sight", sight);
  splashAggro = row.GetValueFloat("SplashAggro", splashAggro);
  spawnEnemyAfterDie = row.GetValueBool("SpawnEnemyAfterDie");
  spawnEnemy = row.GetValueInt("SpawnEnemy", spawnEnemy);
  spawnEnemyCount = row.GetValueInt("SpawnEnemyCount", spawnEnemyCount);
  spawnSlowAreaAfterDie = row.GetValueBool("SpawnSlowAreaAfterDie");
  spawnSlowArea = row.GetValueText("SpawnSlowArea", spawnSlowArea);
  spawnSlowAreaTime = row.GetValueFloat("SpawnSlowAreaTime", spawnSlowAreaTime);
}

BaseAI::BaseAI(EnemyUnit& unit) : Temperament(*unit.resUnit), me(&unit) {}

void BaseAI::Begin() {
  Do(State::Idle, kOpenEnded);
}

BaseAI& BaseAI::Do(AIAction action) {
  if (!me->live && action.state != State::Die) return *this;
  currentAction = action;
  OnActionStart(action);
  // The queue is emptied after the start hook, so what that hook queues is dropped. Followers
  // belong in a Next chained to Do.
  nextActions.clear();
  return *this;
}

BaseAI& BaseAI::Do(State state, float time) {
  // A negative time makes the action open-ended: Do(State::Idle, -1) sets keep.
  return Do({state, time, time < 0});
}

BaseAI& BaseAI::Next(AIAction action) {
  nextActions.push_back(action);
  return *this;
}

void BaseAI::DoNextAction() {
  if (nextActions.empty()) return;
  currentAction = nextActions.front();
  nextActions.pop_front();
  OnActionStart(currentAction);
}

void BaseAI::Step(float dt) {
  if (!me->target) FindTarget();
  OnAction(currentAction);
  // An open-ended action never reaches the countdown. If OnAction has started another action, the
  // time comes off the new one.
  if (currentAction.keep || (currentAction.time -= dt) > 0) return;
  EndAction();
  DoNextAction();
}

void BaseAI::FindTarget() {
  if (me->Distance(Scene_Game::Instance->player) <= sight) TargetPlayer();
}

void BaseAI::TargetPlayer() {
  me->SetTarget(Scene_Game::Instance->player);
  HandleTargetSelected();
}

void BaseAI::HandleTargetSelected() {
  AlertFellows();
}

// Each fellow alerted raises the alarm around itself in turn, unless its behaviour overrides that.
// With a splashAggro of 100 and enemies at 0, 80 and 160, the third is reached through the second.
// Skipping those who have a target ends the chain.
void BaseAI::AlertFellows() const {
  // Walks a copy, because the handlers called on the way may change the hub's list.
  for (EnemyUnit* fellow : std::vector(Scene_Game::Instance->enemies)) {
    const bool unaware = fellow && fellow != me && fellow->ai && !fellow->target;
    if (unaware && me->Distance(fellow) <= splashAggro) fellow->ai->TargetPlayer();
  }
}

void BaseAI::HandleDamaged(GameUnit* from) {
  if (!dynamic_cast<PlayerUnit*>(from)) return;
  if (!me->target) TargetPlayer();
  AlertFellows();
}

void BaseAI::SpawnBrood() const {
  if (!spawnEnemyAfterDie) return;
  for (int i = 0; i < spawnEnemyCount; ++i) {
    // Centres the row on the dead unit: three land at -20, 0 and 20, two at -10 and 10.
    const float place = static_cast<float>(i) - static_cast<float>(spawnEnemyCount - 1) / 2;
    Scene_Game::Instance->SpawnEnemy(spawnEnemy, me->pos() + Vec3(place * kBroodSpacing, 0, 0), 0);
  }
}

void BaseAI::HandleDie() {
  if (spawnSlowAreaAfterDie) Scene_Game::Instance->MakeSlowArea(spawnSlowArea, me->pos(), spawnSlowAreaTime);
  Clear();
}

bool BaseAI::IsFree(Vec2 point) {
  return !Scene_Game::Instance->currentMap->IsBlockOrWall(point);
}

std::optional<Vec2> BaseAI::FindFreePoint(const std::function<Vec2()>& draw) {
  for (int attempt = 0; attempt < kFreePointTries; ++attempt) {
    if (const Vec2 point = draw(); IsFree(point)) return point;
  }
  return std::nullopt;
}

Vec2 BaseAI::PickPointAround(Vec2 center, float distance) {
  Vec2 last = center;
  const auto draw = [&] { return last = center + DirectionOf(Random::Range(0.f, 360.f)) * distance; };
  // After a hundred blocked draws the last one is used all the same, so the result keeps its
  // distance but may lie in a wall.
  return FindFreePoint(draw).value_or(last);
}

void BaseAI::RandomMoveToAvailable(float distance) {
  me->MoveTo(PickPointAround(me->pos(), distance));
}

void BaseAI::FlipToTarget() {
  if (me->target) me->SetFlip(me->pos().x < me->target->pos().x);
}

bool BaseAI::CanRush() const {
  // The ray ends at the target, so obstacles behind it do not matter. A target must be set.
  return std::ranges::none_of(
      Physics::RaycastAll(me->pos(), DirectionToTarget(), DistanceToTarget()),
      [](const RaycastHit& hit) { return EnemyUnit::IsObstacle(hit.collider->node()); });
}

const ResourceUnit& BaseAI::row() const {
  return *me->resUnit;
}

void BaseAI::Animate(std::string_view trigger) const {
  if (me->controller) me->controller->SetTrigger(trigger);
}

Vec2 BaseAI::DirectionToTarget() const {
  return Utility::GetArrowVector(me->pos(), me->target->pos());
}

float BaseAI::DistanceToTarget() const {
  return glm::distance(me->pos(), me->target->pos());
}

void BaseAI::HitOncePerAttack() const {
  if (me->controller && me->controller->attackCollider)
    me->controller->attackCollider->SetCheckAlreadyCallbacked(true);
}

}  // namespace df
