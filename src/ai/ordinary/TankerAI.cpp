/*
 * Alternates a one-second rest with a walk towards the target, and turns the walk into an attack
 * once the target is within range.
 */
#include "ai/ordinary/TankerAI.h"

#include "units/EnemyUnit.h"

namespace df {
namespace {

constexpr float kIdleTime = 1;

}  // namespace

TankerAI::TankerAI(EnemyUnit& unit) : BaseAI(unit), _detectRange(row().GetValueFloat("DetectRange", 100)) {}

void TankerAI::Begin() {
  Do(State::Idle, kIdleTime);
}

// The attack is started open-ended, so it is this event that ends it.
void TankerAI::HandleEvent(const std::string& eventName) {
  if (eventName == "SkillEnd") EndAction();
}

void TankerAI::OnActionStart(AIAction action) {
  if (action.state != State::Attack) return;
  me->Idle();
  Animate("SKILL");
}

void TankerAI::OnAction(AIAction action) {
  if (action.state != State::Move || !me->target) return;
  me->Move(DirectionToTarget(), true);
  if (DistanceToTarget() < _detectRange) Do(State::Attack, kOpenEnded);
}

// Both Move and Attack lead back to the rest.
void TankerAI::OnActionEnd(AIAction action) {
  action.state == State::Idle ? Do(State::Move, kOpenEnded) : Do(State::Idle, kIdleTime);
}

}  // namespace df
