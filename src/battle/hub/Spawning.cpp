/*
 * Makes the units, hazards and effects of a battle by copying templates under gameTransform, and
 * lists most of them so that they can be found and cleared later. Enemies, NPCs and drones have
 * lists of their own, while warning and slow areas share _warningAreas, which Clear empties. Unit
 * ids are checked against ResourceUnit before anything is copied.
 */
#include "battle/Scene_Game.h"

#include "ai/BaseAI.h"
#include "battle/SkillUnit.h"
#include "core/assets/SimpleAssetDB.h"
#include "core/utility/RandomChoice.h"
#include "data/tables/ResourceUnit.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/templates/Templates.h"
#include "units/DroneUnit.h"
#include "units/EnemyUnit.h"
#include "units/NPCUnit.h"
#include "units/field/SlowArea.h"
#include "units/field/WarningArea.h"
#include "units/field/WorldObject.h"

namespace df {
namespace {

/// Hazards lie on the floor, under whoever stands in them.
constexpr float kHazardDepth = 11;

Node& SpawnAt(const Node* source, Node* parent, const Vec3& position) {
  Node& copy = Instantiate(source, parent, position);
  copy.SetActive(true);
  return copy;
}

// A missing template throws here, whereas ShowEffect just shows nothing. The hazard's depth
// follows its y: where GetZ gives 2, it lies at 13.
template <class T>
T& SpawnHazard(std::string_view templateName, Node* parent, Vec2 pos) {
  const Node* source = SimpleAssetDB::GetTemplate(templateName);
  if (!source) throw Error("there is no hazard template \"{}\"", templateName);
  return SpawnAt(source, parent, {pos, Scene_Game::GetZ(pos.y) + kHazardDepth}).Require<T>();
}

template <class Unit>
Unit* SpawnFriend(const Node* source, Node* parent, int id, const Vec3& pos,
                  std::vector<Handle<Unit>>& list) {
  // Checked before the copy is made, so an unknown id leaves no stray node behind.
  if (!ResourceUnit::Get(id)) {
    Log::Error("Cannot spawn unit {}: it has no row", id);
    return nullptr;
  }
  Unit& unit = SpawnAt(source, parent, pos).Require<Unit>();
  unit.Init(id);
  unit.SetPosition(pos);
  list.emplace_back(&unit);
  return &unit;
}

}  // namespace

EnemyUnit* Scene_Game::SpawnEnemy(int id, const Vec3& pos, int energy) {
  const ResourceUnit* row = ResourceUnit::Get(id);
  if (!row) return nullptr;
  // A row without SpawnRate reads as -1 and skips the roll. With a rate, the roll may fail, so
  // callers must expect null even for a valid id.
  if (const int rate = row->GetValueInt("SpawnRate", -1); rate >= 0 && !Utility::Chance(rate)) return nullptr;

  auto& enemy = SpawnAt(enemyTemplate, gameTransform, pos).Require<EnemyUnit>();
  enemy.SetPosition(pos);
  enemy.Init(id);
  enemy.SetEnergy(energy);
  // One that arrives under a dialogue or a tutorial page waits with the rest.
  if (_paused) enemy.Pause();
  enemies.emplace_back(&enemy);
  // The newcomer may be a better target, so the next CheckTarget has to choose again.
  RequestCheckTarget();
  return &enemy;
}

NPCUnit* Scene_Game::SpawnNPC(int id, const Vec3& pos) {
  return SpawnFriend(npcTemplate, gameTransform, id, pos, npcs);
}

DroneUnit* Scene_Game::SpawnDrone(int id, const Vec3& pos) {
  return SpawnFriend(droneTemplate, gameTransform, id, pos, drones);
}

void Scene_Game::ShowEffect(const Vec3& pos, std::string_view name) {
  if (const Node* source = SimpleAssetDB::GetTemplate(name)) SpawnAt(source, gameTransform, pos);
}

void Scene_Game::ClearWorldObjects() {
  for (WorldObject* object : std::exchange(worldObjects, {})) {
    if (object) object->node().Destroy();
  }
}

void Scene_Game::HandleWorldObjectDestroyed(WorldObject*) {
  // A copy is walked, because an enemy's reaction may change the list of enemies.
  for (EnemyUnit* enemy : std::vector(enemies)) {
    if (enemy && enemy->ai) enemy->ai->HandleWorldObjectDestroyed();
  }
}

WarningArea* Scene_Game::MakeWarningArea() {
  auto& area =
      SpawnAt(warningAreaTemplate, gameTransform, warningAreaTemplate->position()).Require<WarningArea>();
  RegisterWarningArea(&area);
  return &area;
}

void Scene_Game::RegisterWarningArea(WarningArea* wa) {
  // Entries whose node is already gone are dropped here, so the list does not pile up during a
  // long stage.
  std::erase(_warningAreas, nullptr);
  _warningAreas.emplace_back(&wa->node());
}

void Scene_Game::MakeSlowArea(std::string_view templateName, Vec2 pos, float time) {
  auto& area = SpawnHazard<SlowArea>(templateName, gameTransform, pos);
  area.Set(time);
  // Listed with the warning areas, so that Clear removes it when the stage changes.
  _warningAreas.emplace_back(&area.node());
}

SkillUnit& Scene_Game::SpawnSkillUnit(std::string_view templateName, Vec2 pos) {
  return SpawnHazard<SkillUnit>(templateName, gameTransform, pos).Init();
}

}  // namespace df
