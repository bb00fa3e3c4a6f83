/*
 * Moves a unit after its target; PoisonDroneAI adds a timer that hurts the unit itself while its
 * barrier is powered. Noticing a target starts an open-ended Move, in which OnAction keeps heading
 * for the target's current position. Should Move end, a second of Idle comes before the next try.
 */
#include "ai/ordinary/FollowMoveAI.h"

#include "core/effects/TimedRemoval.h"
#include "core/timers/WorkTimer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Node.h"
#include "units/EnemyUnit.h"
#include "units/field/NoxBarrier.h"

namespace df {
namespace {

constexpr float kIdleTime = 1;
constexpr char kPoisonTimer[] = "Tick";
constexpr float kPoisonInterval = 1;
constexpr int kPoisonDamage = 50;

}  // namespace

void FollowMoveAI::Begin() {
  Do(State::Idle, kIdleTime);
}

void FollowMoveAI::HandleTargetSelected() {
  BaseAI::HandleTargetSelected();
  Do(State::Move, kOpenEnded);
}

void FollowMoveAI::OnAction(AIAction action) {
  if (action.state == State::Move && me->target) me->MoveTo(me->target->pos());
}

void FollowMoveAI::OnActionEnd(AIAction action) {
  // Without a target, Idle renews itself, which makes it a check once a second.
  if (action.state == State::Idle && me->target) {
    Do(State::Move, kOpenEnded);
  } else {
    Do(State::Idle, kIdleTime);
  }
}

void PoisonDroneAI::Begin() {
  FollowMoveAI::Begin();
  WorkTimer::Do(*this, kPoisonTimer, kPoisonInterval, Owned([this] { Tick(); }), {}, true, -1, true);
}

void PoisonDroneAI::Tick() {
  if (_barrierPowered) me->Damaged({.value = kPoisonDamage, .critical = true, .selfPoison = true}, me);
}

void PoisonDroneAI::Clear() {
  // Uses the same owner and name as Begin, and comes before the early return so that the timer
  // stops even without a body.
  WorkTimer::Stop(*this, kPoisonTimer);
  if (!me->unitBody) return;
  // The fumes leave the barrier before it is switched off, so that they can drift away.
  for (ParticleSystem* fumes : me->unitBody->GetAllInChildren<ParticleSystem>()) {
    fumes->node().SetParent(me->node().parent(), true);
    fumes->node().GetOrAdd<ParticleDestroy>().Bye();
  }
  if (auto* barrier = me->unitBody->GetInChildren<NoxBarrier>()) barrier->node().SetActive(false);
}

}  // namespace df
