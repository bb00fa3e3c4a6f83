/*
 * Cycles through a chase of up to two seconds, one ranged attack and a rest, and breaks off the
 * chase for a series of lunges when the player comes close. Timers end the chase and the rest,
 * while events fire the shot, finish the attack and launch each lunge. Both ways lead back through
 * Idle to the chase.
 */
#include "ai/bosses/CaptainBossAI.h"

#include "units/EnemyUnit.h"

namespace df {
namespace {

constexpr float kTraceTime = 2;
constexpr float kRestTime = 1;
constexpr int kLungesInARow = 3;
/// Per frame, whatever the time scale.
constexpr float kLungeStep = 10;
// Ends a lunge that has not covered its distance in time, as at a low frame rate.
constexpr float kLongestLunge = 1;

// The attacks as the unit row numbers them, and as the body's animator does.
constexpr int kRifleAttack = 1, kRifleClip = 0;
constexpr int kGrenadeAttack = 2, kGrenadeClip = 1;
constexpr int kFirstLungeClip = 2;

}  // namespace

CaptainBossAI::CaptainBossAI(EnemyUnit& unit)
    : BossAI(unit),
      _rushReadyRange(row().GetValueFloat("RushReadyRange", 50)),
      _rushDistance(row().GetValueFloat("RushDistance", 50)) {}

void CaptainBossAI::Begin() {
  BossAI::Begin();
  Hunt();
  Do(State::Trace, kTraceTime);
}

void CaptainBossAI::HandleEvent(const std::string& eventName) {
  if (eventName == "ShootSkill") Shoot();
  if (eventName == "Rush") Do(State::Rush, kOpenEnded);
  if (eventName != "SkillEnd") return;
  // Switches weapon before the action ends, so the next attack already uses the other one. The
  // first attack is with the rifle.
  _parabolaAttack = !_parabolaAttack;
  EndAction();
}

void CaptainBossAI::OnActionStart(AIAction action) {
  me->SetRotateTorso(action.state == State::Attack);
  if (action.state == State::Attack) StandAndAnimate(_parabolaAttack ? kGrenadeClip : kRifleClip);
  if (action.state == State::RushReady) RushReady();
  if (action.state != State::Idle) return;
  me->Stop();
  me->Idle();
}

void CaptainBossAI::OnAction(AIAction action) {
  if (action.state == State::Trace) Chase();
  if (action.state != State::Rush) return;
  // With the default distance of 50, a lunge takes five frames.
  me->SetPosition(Vec2(me->pos()) + _moveDirection * kLungeStep);
  _currentRushDistance += kLungeStep;
  if (_currentRushDistance >= _rushDistance) OnRushEnd();
}

void CaptainBossAI::OnActionEnd(AIAction action) {
  if (action.state == State::Idle) Do(State::Trace, kTraceTime);
  if (action.state == State::Trace) Do(State::Attack, kOpenEnded);
  if (action.state == State::Attack) Do(State::Idle, kRestTime);
  if (action.state == State::Rush) OnRushEnd();
  if (action.state != State::RushReady) return;
  // Aims once more, so that the lunge heads for where the target is now and its distance counts
  // from zero.
  RushReady();
  Do(State::Rush, kLongestLunge);
}

void CaptainBossAI::Chase() {
  me->MoveTo(me->target->pos());
  if (DistanceToTarget() >= _rushReadyRange) return;
  // Must be set before the first RushReady, which recognises the start of a series by the full
  // count.
  _rushCount = kLungesInARow;
  Do(State::RushReady, kOpenEnded);
}

void CaptainBossAI::Shoot() {
  FlipToTarget();
  me->arrowType = _parabolaAttack ? Arrow::Type::Parabola : Arrow::Type::Bullet;
  // Loads only template and speed; range and sound remain the unit's own for both weapons.
  LoadShotKind(_parabolaAttack ? kGrenadeAttack : kRifleAttack);
  me->SetDirectionTo(!_parabolaAttack, me->target->pos());
  me->ShootSkill(0, true);
}

void CaptainBossAI::RushReady() {
  me->Stop();
  // The direction is fixed here for the whole lunge, so the player can step out of its line.
  _moveDirection = DirectionToTarget();
  me->SetFlip(_moveDirection.x > 0);
  _currentRushDistance = 0;
  // The first lunge enters the clip by its skill number; the two after it only pull the trigger.
  _rushCount == kLungesInARow ? AnimateSkill(kFirstLungeClip) : Animate("RUSH");
}

void CaptainBossAI::OnRushEnd() {
  // The count runs 3, 2, 1, 0: two more wind-ups follow the first lunge, and then the rest.
  --_rushCount == 0 ? Do(State::Idle, kRestTime) : Do(State::RushReady, kOpenEnded);
}

}  // namespace df
