#include "units/damage/BuffManager.h"

#include "screens/hud/BuffPanel.h"
#include "units/equipment/BaseEquipment.h"
#include "units/player/PlayerUnit.h"

namespace df {

BuffManager::BuffManager(GameUnit* target) : target(target) {}

// Both take their buff by value: the copy keeps it alive while `units` and the callbacks change.
// NOLINTNEXTLINE(performance-unnecessary-value-param)
void BuffManager::Add(std::shared_ptr<Buff> buff) {
  if (auto earlier = Find(buff->type)) {
    // A weaker burn laid over a stronger one, as an echo's over the player's, leaves the stronger burning.
    if (earlier->DamagePerSecond() > buff->DamagePerSecond()) return;
    buff->TakeOver(*earlier);
    Remove(std::move(earlier));
  }
  units.push_back(buff);
  _addedCallback(buff->type);
  buff->Init();
  if (IsShownInHud()) BuffPanel::Instance->Add(buff->equipment->id, buff->time);
}

void BuffManager::AddBuff(std::string type, std::shared_ptr<BaseEquipment> equipment, GameUnit* from) {
  auto buff = std::make_shared<Buff>(Buff::Type::Buff, target, std::move(equipment), from);
  buff->type = std::move(type);
  Add(std::move(buff));
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): see Add
void BuffManager::Remove(std::shared_ptr<Buff> buff) {
  if (std::erase(units, buff) == 0) return;
  if (IsShownInHud()) BuffPanel::Instance->Remove(buff->equipment->id);
  _removedCallback(buff->type);
  buff->Dispose();
}

void BuffManager::Remove(std::string_view type) {
  if (auto buff = Find(type)) Remove(std::move(buff));
}

bool BuffManager::Has(std::string_view type) const {
  return Find(type) != nullptr;
}

std::shared_ptr<Buff> BuffManager::Find(std::string_view type) const {
  const auto found = std::ranges::find(units, type, &Buff::type);
  return found == units.end() ? nullptr : *found;
}

void BuffManager::Tick() {
  // A tick can kill, and a death can clear the list.
  for (const auto& buff : std::vector(units)) {
    if (std::ranges::count(units, buff) == 0) continue;
    buff->Tick();
    if (!buff->persistent && buff->time <= 0) Remove(buff);
  }
}

void BuffManager::Clear() {
  for (const auto& buff : std::exchange(units, {})) buff->Dispose();
  if (IsShownInHud()) BuffPanel::Instance->Clear();
}

std::vector<BaseEquipment*> BuffManager::GetEquipments() const {
  std::vector<BaseEquipment*> equipments;
  for (const auto& buff : units) equipments.push_back(buff->equipment.get());
  return equipments;
}

int BuffManager::GetSum(std::string_view key) const {
  int sum = 0;
  for (const auto& buff : units) sum += buff->equipment->GetValueInt(key);
  return sum;
}

bool BuffManager::IsShownInHud() const {
  const auto* player = dynamic_cast<const PlayerUnit*>(target.get());
  return player && !player->isClone() && BuffPanel::Instance;
}

}  // namespace df
