/*
 * Repeats a charge: two seconds of wind-up, a rush, a second of dizziness and a second of idling,
 * chained in OnActionEnd and first started when a target is noticed. WindUp fixes the goal and the
 * direction and marks the line; the rush only follows them, so a player who steps aside isn't
 * tracked.
 */
#include "ai/ordinary/KeepRushAI.h"

#include "battle/Scene_Game.h"
#include "core/utility/Geometry.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Node.h"
#include "units/EnemyUnit.h"
#include "units/field/WarningArea.h"

namespace df {
namespace {

constexpr float kWindUpTime = 2;
constexpr float kLongestRush = 10;
constexpr float kDizzyTime = 1;
constexpr float kIdleTime = 1;
constexpr float kRushSpeedRatio = 8;
constexpr float kGoalReach = 16;
/// An obstacle closer than this is one that it stands beside, not one to charge at.
constexpr float kShortestRush = 20;
constexpr float kWarningWidth = 25;

}  // namespace

void KeepRushAI::HandleTargetSelected() {
  BaseAI::HandleTargetSelected();
  Do(State::RushReady, kWindUpTime);
}

void KeepRushAI::HandleDie() {
  BaseAI::HandleDie();
  // A death during the wind-up would otherwise leave the mark on the floor.
  if (_warningArea) _warningArea->node().Destroy();
}

void KeepRushAI::OnActionStart(AIAction action) {
  if (action.state == State::Idle) me->Idle();
  if (action.state == State::RushReady) WindUp();
  if (action.state == State::Rush) Animate("RUSH");
  if (action.state == State::RushDizzy) Animate("STUN");
}

void KeepRushAI::OnAction(AIAction action) {
  if (action.state == State::Idle) FindTarget();
}

void KeepRushAI::OnActionFixed(AIAction action) {
  if (action.state != State::Rush) return;
  me->Move(_moveDirection, false);
  // Stopping within 16 of the goal allows for fast steps that don't land on it exactly. A rush
  // that never gets there ends after 10 s.
  if (Utility::Distance(me->pos(), _goalPosition) <= kGoalReach) EndAction();
}

void KeepRushAI::OnActionEnd(AIAction action) {
  if (action.state == State::Idle) Do(State::RushReady, kWindUpTime);
  if (action.state == State::RushReady) Do(State::Rush, kLongestRush);
  if (action.state == State::Rush) Do(State::RushDizzy, kDizzyTime);
  if (action.state == State::RushDizzy) Do(State::Idle, kIdleTime);
}

void KeepRushAI::WindUp() {
  Animate("SKILL");
  _goalPosition = FindGoal();
  _moveDirection = DirectionToTarget() * kRushSpeedRatio;
  FlipToTarget();
  _warningArea = Scene_Game::Instance->MakeWarningArea();
  _warningArea->ShowLine(me->pos(), _goalPosition, kWarningWidth, kWindUpTime);
}

Vec2 KeepRushAI::FindGoal() const {
  for (const RaycastHit& hit : Physics::RaycastAll(me->pos(), DirectionToTarget())) {
    // A wall 15 away is passed over and one 120 away is taken. With no such hit, the rush goes to
    // where the player stands now.
    if (hit.distance > kShortestRush && EnemyUnit::IsObstacle(hit.collider->node())) return hit.point;
  }
  return me->target->pos();
}

}  // namespace df
