#include "battle/Stage.h"

#include "battle/Scene_Game.h"
#include "battle/Warp.h"
#include "battle/stage/Markers.h"
#include "data/save/GameManager.h"
#include "data/tables/ResourceStage.h"
#include "data/tables/ResourceUnit.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/FadeGroup.h"
#include "online/FirebaseManager.h"
#include "units/DroneUnit.h"
#include "units/EnemyUnit.h"
#include "units/NPCUnit.h"
#include "units/equipment/EquipmentManager.h"
#include "units/player/PlayerUnit.h"
#include "units/projectiles/ArrowFactory.h"

namespace df {
namespace {

using Type = ResourceStage::Type;

constexpr int kEnergyBoxUnit = 30201;
constexpr Vec2 kEnergyBoxOffset{-40, -10};
constexpr float kCountdownFadeOutTime = 0.5f;

void PayEquipmentRewards(Scene_Game& hub) {
  const auto& equipment = EquipmentManager::Instance();
  if (const float heal = equipment.GetValueSumF("StageClearHealPer"); heal > 0) hub.player->Heal(heal / 100);
  if (const int energy = equipment.GetValueSum("StageClearEnergy"); energy > 0) hub.AddEnergy(energy);
}

void UnlockWaitingNpcs(const Scene_Game& hub) {
  for (NPCUnit* npc : hub.npcs) {
    if (npc && npc->resUnit->interaction &&
        npc->resUnit->interactionCondition == ResourceUnit::InteractionCondition::StageClear) {
      npc->ActivateInteraction();
    }
  }
}

/// The last of those furthest to the right. A gate that this stage does not use stands wherever it was left.
const Warp* FindRightmost(const std::vector<Handle<Warp>>& warps) {
  const Warp* rightmost = nullptr;
  for (const Warp* warp : warps) {
    if (!warp || !warp->node().active()) continue;
    if (!rightmost || warp->node().worldPosition().x >= rightmost->node().worldPosition().x) rightmost = warp;
  }
  return rightmost;
}

}  // namespace

void Stage::HandleEnemyDead(EnemyUnit*) {
  if (Scene_Game::Instance->GetLiveEnemyCount() == 0) Clear();
}

void Stage::Clear() {
  Scene_Game& hub = *Scene_Game::Instance;
  // A stage that enemies come back to is cleared again; the worn items pay only for the first clear of a
  // stage that had enemies to fight.
  const bool rewarded = !cleared && !resStage->IsRestingPlace();
  cleared = true;
  hub.ConsumeExps();
  if (resStage->type == Type::Boss) {
    hub.ShowBossGauge(false);
    FadeOutCountdown();
  }
  if (resStage->type == Type::Field) hub.SetBgmState(true);
  if (resStage->IsTimed()) {
    hub.lastClearedStageId = std::max(hub.lastClearedStageId, id);
    GameManager::Get().SaveData(true);
  }

  for (const Node* marker : Markers::In(*map, Markers::kAfterClear)) ReadAfterClearMarker(*marker);
  if (rewarded) PayEquipmentRewards(hub);
  GameManager::Get().SaveData(true);
  UnlockWaitingNpcs(hub);

  if (resStage->IsTimed()) {
    if (resStage->energyPool > 0) PlaceEnergyBox();
    hub.drone->SetTrigger("CLEAR");
    ReportClear();
  }
  ArrowFactory::Instance->DieAll();
  hub.CameraHit(true);
}

void Stage::FadeOutCountdown() {
  Tweens::Fade(*Scene_Game::Instance->timer, 0, kCountdownFadeOutTime);
}

void Stage::ReadAfterClearMarker(const Node& marker) {
  Scene_Game& hub = *Scene_Game::Instance;
  const Vec3& position = marker.position();
  if (const auto npc = Markers::Number(marker, "NPCSpawn")) {
    hub.SpawnNPC(*npc, position);
  } else if (const auto item = Markers::Number(marker, "ItemSpawn")) {
    hub.CreateItem(position, *item, position, false);
  } else if (marker.name == "RandomBox") {
    SpawnRandomBox(position);
  } else if (marker.name == "EnergyBoxPosition") {
    energyBoxPos = position;
  }
}

void Stage::PlaceEnergyBox() {
  Scene_Game& hub = *Scene_Game::Instance;
  if (energyBoxPos == Vec2(0)) {
    const Warp* exit = FindRightmost(_customWarps.empty() ? hub.warps : _customWarps);
    energyBoxPos = exit ? Vec2(exit->node().worldPosition()) + kEnergyBoxOffset : Vec2(GetStartPosition());
  }
  if (NPCUnit* box = hub.SpawnNPC(kEnergyBoxUnit, {energyBoxPos, 0})) box->boxEnergy = resStage->energyPool;
}

void Stage::ReportClear() const {
  GameManager::Get().CheckAchievements("StageClear");
  FirebaseManager::Instance().LogEvent("stage_clear", "id", id);
  if (!perfectClear) return;
  GameManager::Get().CheckAchievements("NoHitStageClear", std::to_string(id));
  FirebaseManager::Instance().LogEvent("no_hit_stage_clear", "id", id);
}

void Stage::SetCustomWarps(bool on) {
  for (Warp* warp : _customWarps) {
    if (warp) warp->Set(on);
  }
}

void Stage::RefreshCustomWarps() {
  for (Warp* warp : _customWarps) {
    if (warp) warp->Set(warp->isOn());
  }
}

}  // namespace df
