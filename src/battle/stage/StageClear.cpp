#include "battle/Stage.h"

#include "battle/Map.h"
#include "battle/Scene_Game.h"
#include "battle/Warp.h"
#include "battle/stage/Markers.h"
#include "core/utility/Hierarchy.h"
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
/// Beside the exit, off the way to it: this far to one side of the line from the start.
constexpr float kBesideTheExit = 60;
constexpr float kCountdownFadeOutTime = 0.5f;
/// The energy box's picture, about its feet, and the room kept between it and a wreck.
constexpr float kBoxHalfWidth = 16, kBoxHeight = 30, kBesideAWreck = 6;
/// A box does not come down on the player: its footprint and his feet stay this far apart.
constexpr float kClearOfThePlayer = 40;

/// A box that would stand behind a fallen body, and be hidden by it, stands in front of it or beside it.
Vec2 ClearOfWreck(Vec2 place, const Node& fallen) {
  const Bounds wreck = Utility::DrawnArea(fallen);
  const Bounds box{place - Vec2(kBoxHalfWidth, 0), place + Vec2(kBoxHalfWidth, kBoxHeight)};
  const float feet = fallen.worldPosition().y;
  if (!wreck.Overlaps(box) || place.y < feet) return place;
  const Scene_Game& hub = *Scene_Game::Instance;
  const Map& map = *hub.currentMap;
  const Vec2 choices[] = {{place.x, feet - kBesideAWreck},
                          {wreck.min.x - kBoxHalfWidth - kBesideAWreck, place.y},
                          {wreck.max.x + kBoxHalfWidth + kBesideAWreck, place.y}};
  for (const Vec2& choice : choices) {
    const bool free = !map.IsBlockOrWall(choice) && !map.IsBlockOrWall(choice - Vec2(kBoxHalfWidth, 0)) &&
                      !map.IsBlockOrWall(choice + Vec2(kBoxHalfWidth, 0)) &&
                      glm::distance(choice, Vec2(hub.player->pos())) > kClearOfThePlayer;
    if (free) return choice;
  }
  return place;
}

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

// Van walks from the start to the exit: the box stands to one side of that way, where the floor is free, so
// that it neither bars the way nor hides the pad.
Vec2 Stage::BesideTheExit(Vec2 exit) const {
  const Map& map = *Scene_Game::Instance->currentMap;
  const Vec2 way = Normalized(exit - Vec2(GetStartPosition()));
  const Vec2 side = way == Vec2(0) ? Vec2(0, 1) : Vec2(-way.y, way.x);
  const auto free = [&](Vec2 place) {
    return !map.IsBlockOrWall(place) && !map.IsBlockOrWall(place - Vec2(kBoxHalfWidth, 0)) &&
           !map.IsBlockOrWall(place + Vec2(kBoxHalfWidth, 0)) &&
           !map.IsBlockOrWall(place + Vec2(0, kBoxHeight));
  };
  for (const Vec2& place : {exit - side * kBesideTheExit, exit + side * kBesideTheExit}) {
    if (free(place)) return place;
  }
  return exit + kEnergyBoxOffset;
}

void Stage::PlaceEnergyBox() {
  Scene_Game& hub = *Scene_Game::Instance;
  if (energyBoxPos == Vec2(0)) {
    const Warp* exit = FindRightmost(_customWarps.empty() ? hub.warps : _customWarps);
    energyBoxPos = exit ? BesideTheExit(exit->node().worldPosition()) : Vec2(GetStartPosition());
  }
  energyBoxPos = ClearOfWrecks(energyBoxPos);
  if (NPCUnit* box = hub.SpawnNPC(kEnergyBoxUnit, {energyBoxPos, 0})) box->boxEnergy = resStage->energyPool;
}

Vec2 Stage::ClearOfWrecks(Vec2 place) const {
  for (const EnemyUnit* fallen : Scene_Game::Instance->enemies) {
    if (fallen && !fallen->live) place = ClearOfWreck(place, fallen->node());
  }
  return place;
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
