/*
 * Runs a loop of chase, attack and rest, driven by timed states and by named events. Begin starts
 * a chase of _angryTime seconds; while it lasts, OnAction calls Chase, which may break it off for
 * the wind-up of a dash. A chase that lasts its full time goes over to the fan instead. Both
 * attacks lead back through Idle to a new chase.
 */
#include "ai/bosses/ECMBossAI.h"

#include "engine/audio/Audio.h"
#include "units/EnemyUnit.h"

namespace df {
namespace {

constexpr float kWindUpTime = 0.4f;
constexpr float kRestTime = 1;

// The attacks as the unit row numbers them, and as the body's animator does.
constexpr int kFanAttack = 1, kFanClip = 0;
constexpr int kDashAttack = 2, kDashClip = 1;

}  // namespace

ECMBossAI::ECMBossAI(EnemyUnit& unit)
    : BossAI(unit),
      _rushReadyRange(row().GetValueFloat("RushReadyRange", 50)),
      _angryTime(row().GetValueFloat("AngryTime", 3)),
      _rushSound(row().GetValueText("RushSound", "")),
      _dash(row()) {}

void ECMBossAI::Begin() {
  BossAI::Begin();
  HitOncePerAttack();
  if (row().boss) Hunt();
  me->SetMoveStunable(false);
  Do(State::Trace, _angryTime);
}

void ECMBossAI::HandleEvent(const std::string& eventName) {
  if (eventName == "ShootSkill" && me->target) ShootFan(0, me->GetDamage(me->target));
  // The fan is started open-ended, so it is SkillEnd that brings the boss out of it and on to the
  // rest.
  if (eventName == "SkillEnd" || eventName == "RushEnd") EndAction();
  if (eventName == "Rush") Do(State::Rush, kOpenEnded);
}

void ECMBossAI::HandleDie() {
  BossAI::HandleDie();
  if (row().boss) PlaceCharacter(me->pos());
}

void ECMBossAI::OnActionStart(AIAction action) {
  if (action.state == State::Idle) {
    skillId = 0;
    me->Idle();
  } else if (action.state == State::Attack) {
    skillId = kFanAttack;
    StandAndAnimate(kFanClip);
  } else if (action.state == State::RushReady) {
    skillId = kDashAttack;
    // Only Chase starts this state, and OnAction calls it only with a target. The target's
    // position is taken as the wind-up begins, and this class does not aim the dash again.
    _dash.Aim(*me, me->target->pos());
    AnimateSkill(kDashClip);
    Audio::Play(_rushSound);
  } else if (action.state == State::Rush) {
    _dash.Begin();
  }
}

void ECMBossAI::OnAction(AIAction action) {
  if (action.state == State::Trace && me->target) Chase();
  if (action.state == State::Rush && _dash.Advance(*me)) OnRushEnd();
}

// The wind-up has no end of its own: the animation starts the dash.
void ECMBossAI::OnActionEnd(AIAction action) {
  if (action.state == State::Idle) Do(State::Trace, _angryTime);
  // The fan needs someone to aim at, so a chase that runs out without a target starts over.
  if (action.state == State::Trace) me->target ? Do(State::Attack, kOpenEnded) : Do(State::Trace, _angryTime);
  if (action.state == State::Attack) Do(State::Idle, kRestTime);
  if (action.state == State::Rush) OnRushEnd();
}

void ECMBossAI::Chase() {
  me->MoveTo(me->target->pos());
  if (DistanceToTarget() < _rushReadyRange && CanRush()) Do(State::RushReady, kWindUpTime);
}

void ECMBossAI::OnRushEnd() {
  Do(State::Idle, kRestTime);
}

}  // namespace df
