/*
 * Alternates rests and walks of random length. PickDirection fixes a heading at the start of each
 * walk, and OnAction follows it until the time is up or the next step is blocked.
 */
#include "ai/ordinary/RandomMoveAI.h"

#include "core/utility/Geometry.h"
#include "engine/base/Random.h"
#include "units/EnemyUnit.h"

namespace df {
namespace {

struct TimeSpan {
  float least, most;

  float Draw() const { return Random::Range(least, most); }
};

constexpr TimeSpan kFirstRest{0.5f, 2};
constexpr TimeSpan kRest{1, 2};
constexpr TimeSpan kWalk{2, 5};
constexpr int kGoalRange = 100;

}  // namespace

void RandomMoveAI::Begin() {
  BaseAI::Begin();
  Do(State::Idle, kFirstRest.Draw());
}

void RandomMoveAI::OnActionStart(AIAction action) {
  if (action.state == State::Idle) me->Idle();
  if (action.state == State::Move) PickDirection();
}

void RandomMoveAI::PickDirection() {
  Vec2 last = me->pos();
  const auto draw = [&, here = Vec2(me->pos())] {
    return last = here + Vec2{Random::Range(-kGoalRange, kGoalRange), Random::Range(-kGoalRange, kGoalRange)};
  };
  // The points on offer lie up to 100 away on each axis. If none is free, the last one drawn still
  // gives a heading, and OnAction ends the walk at the first blocked step.
  _moveDirection = Utility::GetArrowVector(me->pos(), FindFreePoint(draw).value_or(last));
  me->SetFlip(_moveDirection.x > 0);
}

void RandomMoveAI::OnAction(AIAction action) {
  if (action.state != State::Move) return;
  if (IsFree(me->GetMovedPosition(_moveDirection))) {
    me->Move(_moveDirection, true);
  } else {
    EndAction();
  }
}

void RandomMoveAI::OnActionEnd(AIAction action) {
  if (action.state == State::Idle) {
    Do(State::Move, kWalk.Draw());
  } else {
    Do(State::Idle, kRest.Draw());
  }
}

}  // namespace df
