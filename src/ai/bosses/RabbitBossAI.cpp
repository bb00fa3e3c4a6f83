/*
 * Alternates two seconds of idling with two of attack, in which each ShootSkill event fires one
 * fan.
 */
#include "ai/bosses/RabbitBossAI.h"

#include "units/EnemyUnit.h"

namespace df {
namespace {

constexpr float kActionTime = 2;
constexpr float kSecondFanTurn = 5;

}  // namespace

void RabbitBossAI::Begin() {
  Do(State::Idle, kActionTime);
}

void RabbitBossAI::HandleEvent(const std::string& eventName) {
  if (eventName != "ShootSkill") return;
  ShootFan(_shootFlag ? kSecondFanTurn : 0, {});
  _shootFlag = !_shootFlag;
}

void RabbitBossAI::OnActionStart(AIAction action) {
  if (action.state == State::Idle) return me->Idle();
  me->SetStunable(false);
  // Each attack opens with the unturned fan; the ones after it are turned by 5, 0, 5 and so on.
  _shootFlag = false;
  Animate("SKILL");
}

void RabbitBossAI::OnActionEnd(AIAction action) {
  Do(action.state == State::Idle ? State::Attack : State::Idle, kActionTime);
}

}  // namespace df
