/*
 * Waits in Idle until there is a target, then runs at it and, once closer than 30, ends Move so
 * that OnActionEnd starts Bomb. Bomb spawns the explosion and a slow area and kills the unit, so
 * no state is chained after it.
 */
#include "ai/ordinary/InfestedAI.h"

#include "battle/Scene_Game.h"
#include "battle/SkillUnit.h"
#include "core/Constants.h"
#include "engine/animation/Animator.h"
#include "units/EnemyUnit.h"

namespace df {
namespace {

constexpr float kIdleTime = 1;
constexpr float kBurstRange = 30;
constexpr float kSlowAreaTime = 7;

}  // namespace

void InfestedAI::Begin() {
  Do(State::Idle, kIdleTime);
}

void InfestedAI::OnActionStart(AIAction action) {
  if (action.state != State::Bomb) return;
  Scene_Game& hub = *Scene_Game::Instance;
  SkillUnit& bomb = hub.SpawnSkillUnit("BombExplosion", me->pos()).SetTeam(Constants::Team::Enemy).From(me);
  bomb.node().Require<Animator>().SetTrigger("FUSE");
  hub.MakeSlowArea("SlowArea", me->pos(), kSlowAreaTime);
  // Comes last, because the bomb and the slow area still take their place from this unit.
  me->Die();
}

void InfestedAI::OnAction(AIAction action) {
  if (action.state != State::Move) return;
  me->Move(DirectionToTarget(), true);
  if (DistanceToTarget() < kBurstRange) EndAction();
}

void InfestedAI::OnActionEnd(AIAction action) {
  if (action.state == State::Idle) me->target ? Do(State::Move, kOpenEnded) : Do(State::Idle, kIdleTime);
  if (action.state == State::Move) Do(State::Bomb, kOpenEnded);
}

}  // namespace df
