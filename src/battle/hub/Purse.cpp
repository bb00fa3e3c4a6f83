/*
 * Keeps the energy balance and the pickups on the floor. Spending lowers only energy, while
 * energySum keeps what was gained. CreateEnergy lists a pickup, CheckConsumeExpsAvailable sends
 * the listed ones to the drone once they have all landed, and RemoveEnergyObject pays their gold
 * in through AddEnergy.
 */
#include "battle/Scene_Game.h"

#include "data/save/GameManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/templates/Templates.h"
#include "screens/hud/LerpText.h"
#include "units/DroneUnit.h"
#include "units/UnitController.h"
#include "units/equipment/EnergyDiscount.h"
#include "units/equipment/EquipmentManager.h"
#include "units/pickups/DroppedItem.h"

namespace df {
namespace {

constexpr int kDropHeight = 50;

DroppedItem& MakePickup(const Scene_Game& hub, const Vec3& position) {
  Node& pickup = Instantiate(hub.droppedItemTemplate, hub.gameTransform, position);
  pickup.SetActive(true);
  return pickup.Require<DroppedItem>();
}

}  // namespace

// All four counters start from the same sum: 100 with a StartEnergy bonus of 20 sets each to 120.
// Listeners are not told.
void Scene_Game::SetStartEnergy(int v) {
  energy = energySum = startEnergy = energyCountedFrom =
      v + EquipmentManager::Instance().GetValueSum("StartEnergy");
  energyText->Set(energy, true);
}

void Scene_Game::AddEnergy(int value) {
  energy += value;
  energySum += value;
  energyText->Set(energy, false);
  GameManager::Get().SaveData(true);
  _energyCallbacks(energy);
}

// The discounted cost is what counts: with 30 energy, a cost of 30 succeeds and leaves 0, while 31
// returns false and changes nothing.
bool Scene_Game::TrySpend(int price) {
  const int cost = DiscountedCost(price);
  if (energy < cost) return false;
  energy -= cost;
  energyText->Set(energy, false);
  _energyCallbacks(energy);
  return true;
}

void Scene_Game::AddEnergyCallback(Callback<void(int)> callback) {
  _energyCallbacks.Add(std::move(callback));
}

void Scene_Game::CreateEnergy(const Vec3& position, int value, const Vec3& targetPos) {
  DroppedItem& pickup = MakePickup(*this, position);
  pickup.InitEnergy(value, 0, true, targetPos, kDropHeight);
  pickup.SetAutoEaten(drone->controller->positionRoot);
  _droppedEnergies.emplace_back(&pickup);
}

void Scene_Game::RemoveEnergyObject(DroppedItem* item) {
  // The cast drops the fraction, so 7.9 gold adds 7.
  AddEnergy(static_cast<int>(item->gold));
  std::erase(_droppedEnergies, item);
}

void Scene_Game::CreateItem(const Vec3& position, int value, const Vec3& targetPos, bool displayDrop) {
  if (!ResourceEquipment::Get(value))
    return Log::Error("Cannot drop item {}: it has no equipment row", value);
  DroppedItem& pickup = MakePickup(*this, {position.x, position.y, GetZ(position.y)});
  pickup.InitItem(value, displayDrop, targetPos, kDropHeight);
  _droppedItems.emplace_back(&pickup);
}

void Scene_Game::RemoveItemObject(DroppedItem* item) {
  std::erase(_droppedItems, item);
}

void Scene_Game::ClearItemObjects() {
  // The list is emptied first, so a RemoveItemObject call during the loop cannot disturb the walk.
  for (DroppedItem* item : std::exchange(_droppedItems, {})) {
    if (item) item->DestroySelf();
  }
}

void Scene_Game::CheckConsumeExpsAvailable() {
  // Handles to vanished pickups go first, because the check below reads through each one.
  std::erase(_droppedEnergies, nullptr);
  if (!_consumeExp || !std::ranges::all_of(_droppedEnergies, &DroppedItem::isDropComplete)) return;
  _consumeExp = false;
  // A copy is walked, since RemoveEnergyObject erases from the real list when a pickup is taken.
  for (const auto& pickup : std::vector(_droppedEnergies)) pickup->Eaten(drone->controller->positionRoot);
}

}  // namespace df
