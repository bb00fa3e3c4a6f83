/*
 * Lets outside code steer an enemy through a component. Init must come first, since the other
 * methods work through the unit it stores and the ranges it copies from the unit's row. Walking is
 * handed to the unit, and the search for free points to BaseAI.
 */
#include "ai/Agent.h"

#include "battle/Scene_Game.h"
#include "core/utility/Logging.h"
#include "engine/base/Random.h"
#include "units/EnemyUnit.h"
#include "units/player/PlayerUnit.h"

namespace df {

void Agent::Init(EnemyUnit& unit) {
  me = &unit;
  // Replaces the whole Temperament part, so a range set before Init is lost.
  static_cast<Temperament&>(*this) = Temperament(*unit.resUnit);
}

void Agent::FindTarget() {
  if (me->Distance(Scene_Game::Instance->player) <= sight) TargetPlayer();
}

void Agent::TargetPlayer() {
  me->SetTarget(Scene_Game::Instance->player);
  HandleTargetSelected();
}

void Agent::HandleDamaged(GameUnit* from) {
  // The cast also gives null for a null attacker, so that case ends here too.
  if (!dynamic_cast<PlayerUnit*>(from)) return;
  if (!me->target) TargetPlayer();
  for (EnemyUnit* fellow : Scene_Game::Instance->enemies) {
    if (fellow && fellow->ai && !fellow->target && me->Distance(fellow) <= splashAggro) {
      fellow->SetTarget(Scene_Game::Instance->player);
    }
  }
}

void Agent::FlipToTarget() {
  if (me->target) me->SetFlip(me->pos().x < me->target->pos().x);
}

void Agent::Move() {
  Utility::Log("Move");
}

void Agent::MoveTo(Vec2 goal) {
  me->MoveTo(goal);
}

void Agent::MoveToTarget() {
  if (me->target) MoveTo(me->target->pos());
}

void Agent::RandomMoveToAvailable(float distance) {
  MoveTo(BaseAI::PickPointAround(me->pos(), distance));
}

Vec2 Agent::FindRandomPosition(float xRange, float yRange) const {
  const auto draw = [&] {
    // Halved because the ranges are full widths: an xRange of 100 draws from -50 to 50 around the
    // enemy.
    return Vec2(me->pos()) + Vec2{Random::Range(-xRange, xRange), Random::Range(-yRange, yRange)} / 2.f;
  };
  return BaseAI::FindFreePoint(draw).value_or(Vec2(0));
}

}  // namespace df
