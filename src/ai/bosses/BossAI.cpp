#include "ai/bosses/BossAI.h"

#include "battle/Scene_Game.h"
#include "units/EnemyUnit.h"
#include "units/NPCUnit.h"
#include "units/UnitController.h"

namespace df {
namespace {

constexpr float kFanAngles[] = {-30, -15, 0, 15, 30};

}  // namespace

void BossAI::AnimateSkill(int number) const {
  if (me->controller) me->controller->Skill("SKILL", number);
}

void BossAI::ShootFan(float turn, const DamageInfo& record) {
  FlipToTarget();
  for (const float angle : kFanAngles) me->ShootSkill(turn + angle, true, record);
}

void BossAI::PlaceCharacter(Vec2 point) {
  const auto& npcs = Scene_Game::Instance->npcs;
  if (!npcs.empty() && npcs.front()) npcs.front()->SetPosition(point);
}

}  // namespace df
