/*
 * Shows a gate as open, closed or not at all, from the caller's wish and the saved progress.
 */
#include "battle/Warp.h"

#include "battle/Scene_Game.h"
#include "data/save/GameManager.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"

namespace df {
namespace {

// At y = 250 GetZ gives 2.5, so the gate lies at -2.5, nearer than its place alone would put it.
constexpr float kDepthOffset = -5;

}  // namespace

void Warp::Describe(Fields& fields) {
  fields("warpOn", warpOn);
  fields("warpOff", warpOff);
  fields("hasTarget", hasTarget);
  fields("targetStage", targetStage);
  fields("alwaysOn", alwaysOn);
  fields("showHideWarp", showHideWarp);
  fields("hasCondition", hasCondition);
  fields("condition", condition);
  fields("conditionValue", conditionValue);
}

// The condition is read only here, so a gate unlocked later needs another Set to open.
void Warp::Set(bool on) {
  _isOn = on;
  node().SetDepth(Scene_Game::GetZ(node().position().y) + kDepthOffset);
  const bool open = on && IsUnlocked();
  warpOn->SetActive(open);
  warpOff->SetActive(!open && showHideWarp);
}

bool Warp::IsUnlocked() const {
  if (!hasCondition) return true;
  const SaveData& saved = GameManager::Get().data.saveData;
  // Reaching the value is enough: with 110, a saved 109 stays locked and 110 opens.
  return (condition == WarpCondition::StageClear ? saved.lastClearedStage : saved.progress) >= conditionValue;
}

}  // namespace df
