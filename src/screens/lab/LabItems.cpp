/*
 * Answers the lab's questions about an item from its level, its table row and the list of visited
 * ids in the save. MarkSeen is the only one that changes anything.
 */
#include "screens/lab/LabItems.h"

#include "core/utility/Formatting.h"
#include "data/save/GameManager.h"
#include "engine/base/Log.h"
#include "screens/lab/LabPanel.h"
#include "units/equipment/BaseEquipment.h"

namespace df::LabItems {

bool IsNew(const BaseEquipment& item) {
  return std::ranges::count(GameManager::Get().data.saveData.visitedEquipments, item.id) == 0;
}

void MarkSeen(const BaseEquipment& item) {
  // Keeps an id from being listed twice and avoids a save that would change nothing.
  if (!IsNew(item)) return;
  GameManager::Get().data.saveData.visitedEquipments.push_back(item.id);
  GameManager::Get().SaveData(true);
}

std::optional<int> GetUpgradeCost(const BaseEquipment& item) {
  if (item.level < 1 || item.level >= LabPanel::kMaxLevel) return std::nullopt;
  if (item.resEquipment->part == ResourceEquipment::Part::None) {
    Log::Error("The equipment {} has no slot and cannot be upgraded", item.id);
    return std::nullopt;
  }
  // Prices are keyed by the level the item has now: going from 3 to 4 looks up 3.
  if (const int* cost = item.resEquipment->upgradeCost.Find(item.level)) return *cost;
  Log::Error("The equipment {} has no upgrade cost for level {}", item.id, item.level);
  return std::nullopt;
}

std::string WithLevel(const std::string& name, const BaseEquipment& item) {
  return name + " " + Utility::ToRoman(item.level);
}

}  // namespace df::LabItems
