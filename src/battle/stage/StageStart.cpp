/*
 * Brings a stage into play in two steps. Init picks a table row and a map that loads, and only
 * then replaces the current stage's data. Start relies on the map and row that Init stored: it
 * reads the map's start markers, places gates and player, spawns units, and suits cutscene, music
 * and drone to the stage's type. Enemies and the arrival point are gathered in an Arrival and used
 * once the last marker is read. A resting place leaves Start already cleared.
 */
#include "battle/Stage.h"

#include "battle/Map.h"
#include "battle/Scene_Game.h"
#include "battle/Warp.h"
#include "battle/stage/Markers.h"
#include "core/camera/FollowCamera.h"
#include "core/utility/Conversions.h"
#include "core/utility/Hierarchy.h"
#include "core/utility/RandomChoice.h"
#include "data/save/GameManager.h"
#include "data/tables/ResourceStage.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/Node.h"
#include "engine/templates/Templates.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/FadeGroup.h"
#include "units/DroneUnit.h"
#include "units/NPCUnit.h"
#include "units/UnitController.h"
#include "units/player/PlayerUnit.h"

namespace df {
namespace {

using Type = ResourceStage::Type;

constexpr Vec2 kDefaultStart{-230, -32};
constexpr Vec3 kDefaultExit{224, -32, 0};
constexpr Vec3 kReturnWarpOffset{16, 0, 0};

constexpr std::array kRandomBoxUnits{30102, 30103, 30105, 30106, 30107, 30108, 30109};
constexpr int kFirstEventUnit = 31101;
constexpr int kLastEventUnit = 31104;

constexpr int kItemMarkerProgress = 1;
constexpr int kCountdownProgress = 4;
constexpr float kStartCutsceneDelay = 1;
constexpr float kCountdownFadeInTime = 0.3f;

Scene_Game& Hub() {
  return *Scene_Game::Instance;
}

/// The map at index `first`, or else the next one that loads.
const std::string* FindMap(const ResourceStage& row, std::size_t first) {
  // The search wraps round: with three maps and first at 2 it tries 2, 0, 1. An empty list never
  // enters the loop, so no remainder by zero is taken.
  for (std::size_t i = 0; i < row.maps.size(); ++i) {
    const std::string& name = row.maps[(first + i) % row.maps.size()];
    const Node* source = Templates::Find("Maps/" + name);
    if (source && source->Get<Map>()) return &name;
    Log::Error("Stage {} names the map \"{}\", which cannot be loaded", row.id, name);
  }
  if (row.maps.empty()) Log::Error("Stage {} names no map", row.id);
  return nullptr;
}

const ResourceStage* FindRow(int id) {
  const ResourceStage* row = ResourceStage::Get(id);
  if (!row) Log::Error("There is no stage {}", id);
  return row;
}

/// Calls `spawn` for each figure that the map's author stood under `holderName`, and takes the figures away.
template <class Spawn>
void ReplaceFigures(const Map& map, std::string_view holderName, const Spawn& spawn) {
  Node* holder = Utility::Search(map.node(), holderName);
  if (!holder) return;
  for (const Node* figure : holder->Children()) {
    const auto* body = figure->Get<UnitController>();
    // An inactive figure, or one without a UnitController, spawns nothing but still goes with its
    // holder.
    if (body && figure->active()) spawn(body->unitId, figure->position());
  }
  holder->SetActive(false);
  holder->Destroy();
}

void PlaceWarp(Warp& warp, const Vec3& position) {
  warp.node().SetPosition(position);
  warp.Set(false);
  warp.node().SetActive(true);
}

}  // namespace

// Starting at 0 is enough: FindMap goes through the whole list, so Init finds a map too, whichever
// index it draws.
bool Stage::CanLoad(int id) {
  const ResourceStage* row = FindRow(id);
  return row && FindMap(*row, 0);
}

bool Stage::Init(int id, int fromStage) {
  const ResourceStage* row = FindRow(id);
  const std::string* mapName =
      row ? FindMap(*row, Random::Range(0, static_cast<int>(row->maps.size()))) : nullptr;
  // Nothing of the running stage has been touched yet, so a failed Init leaves it as it was.
  if (!mapName) return false;

  Scene_Game& hub = Hub();
  this->id = id;
  this->fromStage = fromStage;
  resStage = row;
  map = hub.LoadMap(*mapName);
  cleared = false;
  perfectClear = true;
  hub.drone->warned = false;
  hub.ShowPortal(false);
  hub.HandleStageChanged(*resStage);
  hub.followCamera->SetTarget(&hub.player->node(), false);
  return true;
}

void Stage::Start() {
  Scene_Game& hub = Hub();
  // Zero stands for no marked place: PlaceEnergyBox then works one out from the exit.
  energyBoxPos = {0, 0};
  // The markers may switch these gates on again, so the reset comes first. CollectCustomWarps
  // comes after the markers, because it hides the first gate even where a "Warp:1" marker has
  // placed it.
  ResetFixedWarps();
  Arrival arrival{.startPosition = kDefaultStart};
  for (const Node* marker : Markers::In(*map, Markers::kAtStart)) ReadStartMarker(*marker, arrival);
  CollectCustomWarps();
  PlacePlayer(arrival.startPosition);
  SpawnUnits(std::move(arrival.enemies));

  if (resStage->type == Type::Start) {
    Audio::PlayMusic("Field_Slow");
    hub.SetStartEnergy(resStage->startEnergy);
    hub.ShowPortal(true);
    hub.timer->alpha = 0;
  }
  // Played before SetMood, which holds the boss gauge back when a cutscene runs.
  const bool cutscenePlayed = PlayStartCutscenes();
  hub.ShowBossGauge(false);
  SetMood(cutscenePlayed);
  if (hub.timer->alpha <= 0 && hub.progress >= kCountdownProgress && id != kLastBoss) {
    Tweens::Fade(*hub.timer, 1, kCountdownFadeInTime);
  }
  // Last, since Clear unlocks the NPCs that wait for a cleared stage, and they must have been
  // spawned by then.
  if (resStage->IsRestingPlace()) Clear();
}

void Stage::ResetFixedWarps() {
  const auto& warps = Hub().warps;
  for (Warp* warp : warps) {
    warp->node().SetActive(false);
    warp->hasTarget = false;
  }
  if (!warps.empty()) PlaceWarp(*warps.front(), kDefaultExit);
}

void Stage::ReadStartMarker(const Node& marker, Arrival& arrival) {
  Scene_Game& hub = Hub();
  const Vec3& position = marker.position();
  if (const auto enemy = Markers::Number(marker, "EnemySpawn")) {
    arrival.enemies.push_back({*enemy, position});
  } else if (const auto npc = Markers::Number(marker, "NPCSpawn")) {
    SpawnMarkedNpc(*npc, position);
  } else if (const auto gate = Markers::Number(marker, "Warp")) {
    // Markers count gates from 1, so "Warp:2" places warps[1]; a number beyond the list is ignored
    // without a log.
    if (*gate >= 1 && *gate <= std::ssize(hub.warps)) PlaceWarp(*hub.warps[*gate - 1], position);
  } else if (const auto item = Markers::Number(marker, "ItemSpawn")) {
    if (hub.progress >= kItemMarkerProgress) hub.CreateItem(position, *item, position, false);
  } else if (const auto origin = Markers::Number(marker, "FromStage")) {
    // This and StartPosition write the same field, so where both apply, the later among the
    // holder's children decides.
    if (*origin == fromStage) arrival.startPosition = position;
  } else if (marker.name == "StartPosition") {
    arrival.startPosition = position;
    PlaceReturnWarp(position);
  } else if (marker.name == "RandomBox") {
    SpawnRandomBox(position);
  } else if (marker.name == "RandomEventNpcSpawn") {
    SpawnRandomEventNpcSpawn(position);
  } else if (marker.name == "EnergyBoxPosition") {
    energyBoxPos = position;
  }
}

void Stage::SpawnMarkedNpc(int unitId, const Vec3& position) {
  NPCUnit* npc = Hub().SpawnNPC(unitId, position);
  if (npc && resStage->IsRestingPlace()) npc->altarIndex = AltarIndex();
}

/// How many start and lab stages come before this one.
int Stage::AltarIndex() const {
  const auto restingPlaces = ResourceStage::GetAll(&ResourceStage::IsRestingPlace);
  return static_cast<int>(std::ranges::find(restingPlaces, resStage) - restingPlaces.begin());
}

void Stage::PlaceReturnWarp(const Vec3& startMarker) {
  const auto& warps = Hub().warps;
  const int index = id % kIdsPerFloor;
  if (resStage->type != Type::Field || index == 1 || warps.size() < 2) return;
  Warp& warp = *warps[1];
  PlaceWarp(warp, startMarker + kReturnWarpOffset);
  warp.hasTarget = true;
  // Integer division rounds the id down to a multiple of the section's length: were that 10, stage
  // 37 would lead back to 30. Within the floor's first section the gate leads to kFirstLab
  // instead.
  warp.targetStage = index >= kIdsPerSection ? id / kIdsPerSection * kIdsPerSection : kFirstLab;
}

void Stage::CollectCustomWarps() {
  const auto own = map->node().GetAllInChildren<Warp>();
  _customWarps.assign(own.begin(), own.end());
  for (Warp* warp : own) warp->Set(warp->alwaysOn);
  const auto& fixed = Hub().warps;
  // Gates of the map's own replace the default exit; the return gate in warps[1] stays.
  if (!own.empty() && !fixed.empty()) fixed.front()->node().SetActive(false);
}

void Stage::PlacePlayer(Vec2 position) {
  Scene_Game& hub = Hub();
  PlayerUnit& player = *hub.player;
  player.Idle();
  // He is moved before the drone and the camera are updated, since both follow him and would
  // otherwise be placed from where he stood before.
  player.SetPosition(position, true);
  player.ResetValidPos();
  player.SetSpeedRatio(1);
  player.PickYorx(id == kEnding);

  hub.drone->followTarget = &player;
  hub.drone->UpdatePosition(true);
  hub.drone->node().SetActive(id != kEnding);
  hub.followCamera->ForceUpdate();
  hub.UpdateClonedPlayerPosition();
}

void Stage::SpawnUnits(std::vector<EnemyInfo> enemies) {
  ReplaceFigures(*map, "Enemies", [&](int unitId, const Vec3& position) {
    enemies.push_back({unitId, position});
  });
  // Unlike those from markers, these NPCs are given no altarIndex here.
  ReplaceFigures(*map, "Npcs", [](int unitId, const Vec3& position) { Hub().SpawnNPC(unitId, position); });
  for (const EnemyInfo& enemy : enemies) Hub().SpawnEnemy(enemy.id, enemy.position, 0);
}

/// A timeline plays on every visit, a dialogue only until the story has reached its id.
bool Stage::PlayStartCutscenes() {
  const auto isDue = [](const ResourceStage::CutsceneData& entry) {
    // A Prefab entry's name is not parsed as a number. A dialogue "5" is due at progress 4 but no
    // longer at 5.
    return entry.type == ResourceStage::CutsceneType::Prefab ||
           Hub().progress < Utility::ToInt(entry.cutscene);
  };
  return std::ranges::any_of(resStage->GetCutscenes("Start"), isDue) &&
         Hub().PlayCutscene("Start", std::nullopt, true, kStartCutsceneDelay);
}

void Stage::SetMood(bool cutscenePlayed) {
  Scene_Game& hub = Hub();
  switch (resStage->type) {
    case Type::Boss:
      return EnterBossRoom(cutscenePlayed);
    case Type::Lab:
      return EnterLab();
    case Type::Charge:
      Audio::PlayMusic("Lab");
      return hub.drone->SetTrigger("BLUE");
    case Type::Field:
      // The first stage of a floor leaves the music and the drone as they are. On the others,
      // Clear later sets the music state back to true.
      if (id % kIdsPerFloor == 1) return;
      hub.drone->SetTrigger("WARNING");
      return hub.SetBgmState(false);
    case Type::Event:
      return hub.SetBgmState(true);
    case Type::Start:
      return;
  }
}

void Stage::EnterBossRoom(bool cutscenePlayed) {
  Scene_Game& hub = Hub();
  Audio::PlayMusic(id == kLastBoss ? "Field_Slow" : "Boss");
  if (id == kLastBoss) {
    FadeOutCountdown();
  } else if (!cutscenePlayed) {
    hub.ShowBossGauge(true);
  }
  hub.drone->SetTrigger("DANGER");
}

void Stage::EnterLab() {
  Scene_Game& hub = Hub();
  Audio::PlayMusic(id == kEnding ? "" : "Lab");
  // Going back to an earlier lab must not lower the furthest stage, while lastLabStageId follows
  // the visit: with 20 as the furthest, entering lab 10 leaves 20 and 10.
  hub.lastClearedStageId = std::max(hub.lastClearedStageId, id);
  hub.lastLabStageId = id;
  hub.energySum = hub.energyCountedFrom = 0;
  GameManager::Get().SaveData(true);
  if (hub.lifeTimer < Scene_Game::kFullTime) hub.drone->SetTrigger("BLUE");
}

// Reads StartPosition alone and ignores FromStage, so the result may differ from where the player
// came in. The energy box is placed by it.
Vec3 Stage::GetStartPosition() const {
  Vec2 start = kDefaultStart;
  for (const Node* marker : Markers::In(*map, Markers::kAtStart)) {
    if (marker->name == "StartPosition") start = marker->position();
  }
  return {start, 0};
}

void Stage::SpawnRandomBox(const Vec3& position) {
  Hub().SpawnNPC(Utility::Pick(kRandomBoxUnits), position);
}

void Stage::SpawnRandomEventNpcSpawn(const Vec3& position) {
  // One past the last id is passed, since Range leaves out its upper end: 31101 to 31104 can come
  // up.
  Hub().SpawnNPC(Random::Range(kFirstEventUnit, kLastEventUnit + 1), position);
}

}  // namespace df
