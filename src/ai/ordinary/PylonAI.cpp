/*
 * Gives a shield buff to the other enemies present 0.1 s after Begin, and takes that buff off
 * every listed enemy when the unit dies.
 */
#include "ai/ordinary/PylonAI.h"

#include "battle/Scene_Game.h"
#include "core/timers/WorkTimer.h"
#include "units/EnemyUnit.h"

namespace df {
namespace {

/// Long enough for the stage to have spawned its enemies.
constexpr float kShieldDelay = 0.1f;

}  // namespace

void PylonAI::Begin() {
  BaseAI::Begin();
  me->SetMoveStunable(false);
  me->SetRotateTorso(false);
  WorkTimer::Do(kShieldDelay, Owned([this] { ShieldFellows(); }));
}

void PylonAI::ShieldFellows() {
  // The pylon may have fallen during the delay, and HandleDie would then have done its removal
  // already.
  if (!me->live) return;
  for (EnemyUnit* fellow : Scene_Game::Instance->enemies) {
    if (fellow && fellow != me) fellow->AddPylonShield(EnemyUnit::kPylonBuff, me);
  }
}

void PylonAI::HandleDie() {
  BaseAI::HandleDie();
  for (EnemyUnit* fellow : Scene_Game::Instance->enemies) {
    if (fellow) fellow->buffManager->Remove(EnemyUnit::kPylonBuff);
  }
}

}  // namespace df
