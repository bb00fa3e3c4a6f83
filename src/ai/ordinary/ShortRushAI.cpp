/*
 * Runs a loop of chase, wind-up, dash and rest. OnActionEnd picks what follows a finished action,
 * while Chase and Dash move on by themselves once a distance is reached. WindUp fixes the velocity
 * and clears the distance counter, so it has to run before Dash, which adds to that counter every
 * time it is called.
 */
#include "ai/ordinary/ShortRushAI.h"

#include "core/utility/Geometry.h"
#include "engine/audio/Audio.h"
#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "units/EnemyUnit.h"
#include "units/UnitController.h"

namespace df {
namespace {

constexpr float kDefaultRushSpeedRatio = 10;
/// The animation starts the dash sooner.
constexpr float kLongestWindUp = 5;
constexpr float kAfterRushIdleTime = 1;
constexpr float kAfterChaseIdleTime = 2;

}  // namespace

// Without a RushSpeed in its row, a unit of speed 30 dashes at 300.
ShortRushAI::ShortRushAI(EnemyUnit& unit)
    : BaseAI(unit),
      _rushReadyRange(row().GetValueFloat("RushReadyRange", 50)),
      _rushDistance(row().GetValueFloat("RushDistance", 50)),
      _rushSpeed(row().GetValueFloat("RushSpeed", row().speed * kDefaultRushSpeedRatio)),
      _rushSound(row().GetValueText("RushSound", "se_greatsword_hit_02")),
      _afterRushRandomIdleTime(row().GetValueFloat("AfterRushRandomIdleTime", 0)) {}

void ShortRushAI::Begin() {
  BaseAI::Begin();
  HitOncePerAttack();
}

void ShortRushAI::HandleTargetSelected() {
  BaseAI::HandleTargetSelected();
  Do(State::Trace, kOpenEnded);
}

// Both events end whatever action is running, so their effect depends on the state: in RushReady
// the dash begins, in Rush the rest does.
void ShortRushAI::HandleEvent(const std::string& eventName) {
  if (eventName == "Rush" || eventName == "SkillEnd") EndAction();
}

void ShortRushAI::OnActionStart(AIAction action) {
  if (action.state == State::Idle) me->Idle();
  if (action.state == State::RushReady) WindUp();
  if (action.state == State::Rush) Audio::Play(_rushSound);
}

void ShortRushAI::OnAction(AIAction action) {
  if (action.state == State::Trace && me->target) Chase();
  if (action.state == State::Rush) Dash();
}

void ShortRushAI::OnActionEnd(AIAction action) {
  if (action.state == State::Idle) Do(State::Trace, kOpenEnded);
  if (action.state == State::Trace) Do(State::Idle, kAfterChaseIdleTime);
  if (action.state == State::RushReady) Do(State::Rush, kOpenEnded);
  if (action.state == State::Rush) OnRushEnd();
}

void ShortRushAI::Chase() {
  me->MoveTo(me->target->pos());
  if (DistanceToTarget() < _rushReadyRange && CanRush()) Do(State::RushReady, kLongestWindUp);
}

void ShortRushAI::WindUp() {
  _moveDirection = Utility::GetArrowVector(me->pos(), me->target->GetTargetPos()) * _rushSpeed;
  _currentRushDistance = 0;
  me->SetFlip(_moveDirection.x > 0);
  me->Stop();
  Animate("SKILL");
}

// The distance counts even when it gets nowhere, so that every dash ends.
void ShortRushAI::Dash() {
  const Vec2 ahead = Vec2(me->pos()) + _moveDirection * Time::delta();
  if (IsFree(ahead)) me->SetPosition(ahead);
  // At speed 300 and a frame of 0.02 seconds this adds 6, so a distance of 50 is used up on the
  // ninth frame, at 54.
  _currentRushDistance += _rushSpeed * Time::delta();
  if (_currentRushDistance >= _rushDistance) OnRushEnd();
}

// Reached from Dash when the distance is used up, and from OnActionEnd when the dash is ended from
// outside. An extra idle time of 0.5 gives a rest between 1 and 1.5 seconds.
void ShortRushAI::OnRushEnd() {
  if (me->controller) me->controller->HideCollider();
  Do(State::Idle, kAfterRushIdleTime + Random::Range(0.f, _afterRushRandomIdleTime));
}

}  // namespace df
