/*
 * Keeps the list of owned items and the list of worn ones, which share the same objects, and
 * passes changes on to the scene, the player and the save. Equip and TakeOff change the worn list
 * first, then tell the scene, and HandleLoadoutChanged then recomputes the player's figures from
 * the new list. A part holds one item at most, because Equip displaces the former one. Whenever a
 * FrontA item is taken off, the default weapon is put on if it is owned.
 */
#include "units/equipment/EquipmentManager.h"

#include "battle/Scene_Game.h"
#include "core/assets/SimpleAssetDB.h"
#include "core/controls/VariableJoystick.h"
#include "core/widgets/IconGauge.h"
#include "data/save/GameManager.h"
#include "screens/hud/GetInstantItemPanel.h"
#include "screens/lab/LabPanel.h"
#include "screens/story/TutorialPanel.h"
#include "units/equipment/Weapon.h"
#include "units/player/PlayerUnit.h"

namespace df {
namespace {

using Part = ResourceEquipment::Part;

constexpr int kFirstWeaponTutorial = 2;
/// The level at which one-off effects are read.
constexpr int kInstantLevel = 1;

void ShowFirstWeaponTutorial(Scene_Game& game) {
  if (!game.tutorialPanel) return;
  game.joystick->Set(false);
  game.tutorialPanel->Show(kFirstWeaponTutorial, game.Owned([&game] { game.joystick->Set(true); }));
}

// Each key is tested on its own, so one row may have several effects. Percentages become shares: a
// HealPer of 30 heals by 0.3.
void ApplyInstantEffects(const ResourceEquipment& row, Scene_Game& game) {
  PlayerUnit& player = *game.player;
  const auto amount = [&](std::string_view key) { return row.GetValueInt(kInstantLevel, key, -1); };

  if (row.values.contains("HealPer")) player.Heal(static_cast<float>(amount("HealPer")) / 100);
  if (row.values.contains("Heal")) player.HealInt(amount("Heal"));
  if (row.values.contains("Buff")) {
    // The buff is named after BuffType, or after the row's id when that is absent. Its numbers
    // come from a fresh item of the same row at level 0, which is not added to the owned list.
    const auto* buffType = row.values.Find("BuffType");
    player.buffManager->AddBuff(buffType ? buffType->value : std::to_string(row.id),
                                std::make_shared<BaseEquipment>(row.id, 0), &player);
  }
  if (row.values.contains("AddEnergy")) game.AddEnergy(amount("AddEnergy"));
}

void RefreshMagazineIcon(const PlayerUnit& player) {
  const Sprite* icon = SimpleAssetDB::GetSprite(Weapon::GetPart(ResourceWeaponPart::Part::BulletUI, false));
  if (icon && player.bulletGauge) player.bulletGauge->SetSprite(icon);
}

// The pointers are borrowed from the list and keep its order. An empty filter lets everything
// through.
std::vector<BaseEquipment*> Select(const std::vector<std::shared_ptr<BaseEquipment>>& items,
                                   const EquipmentManager::ItemFilter& cond) {
  std::vector<BaseEquipment*> selected;
  for (const auto& item : items) {
    if (!cond || cond(*item)) selected.push_back(item.get());
  }
  return selected;
}

}  // namespace

// An item that is already owned changes nothing, not even through its one-off effects. Instant
// rows return before they are stored, so picking one up does not stop it from working the next
// time.
void EquipmentManager::Add(int id, int level) {
  if (Has(id)) return;
  const ResourceEquipment* row = ResourceEquipment::Get(id);
  if (!row) return Log::Error("There is no equipment with the id {}", id);

  Scene_Game* game = Scene_Game::Instance;
  if (game && id == kDefaultWeaponId) ShowFirstWeaponTutorial(*game);
  if (game) ApplyInstantEffects(*row, *game);

  GameManager& saves = GameManager::Get();
  if (row->instant) {
    saves.CheckAchievements("GetInstant", std::to_string(id));
    if (game && game->getInstantItemPanel) game->getInstantItemPanel->Show(*row);
    return;
  }
  // Made at level 1 from items of levels 3 and 2, the new item starts at level 3. Ingredients that
  // are not owned are skipped, since Remove ignores them. The level must be read before Remove,
  // which may free the old item.
  for (const int consumed : row->consumes) {
    // What it is made from is not lost: it takes over the level that was paid for.
    if (const BaseEquipment* old = GetEquipment(consumed)) level = std::max(level, old->level);
    Remove(consumed);
  }
  // The new item is owned but not worn; putting it on takes a separate call to Equip.
  _equipments.push_back(std::make_shared<BaseEquipment>(id, level));
  saves.SaveData(true);
  saves.CheckAchievements("AddEquipment");
  saves.CheckAchievements("HasEquipment");
}

void EquipmentManager::Remove(int id) {
  // This copy of the shared pointer keeps the item alive after it is disowned, as TakeOff still
  // reads its row and hands it to the scene.
  const Item item = FindOwned(id);
  if (!item) return;
  const bool wasEquipped = IsEquipped(id);
  // Disowned first, so that taking it off cannot put it back on as the default weapon.
  std::erase(_equipments, item);
  if (wasEquipped) TakeOff(item);
  if (Scene_Game::Instance) Scene_Game::Instance->RemoveAbilityIcon(id);
}

void EquipmentManager::Equip(int id) {
  const Item item = FindOwned(id);
  if (!item) return;
  Scene_Game* game = Scene_Game::Instance;
  const Part part = item->resEquipment->part;

  // The replaced item is still owned, so the pointer outlives its removal from the worn list. It
  // does not go through TakeOff, which would put the default weapon on and recompute the figures
  // an extra time. Equipping a worn item again moves it to the end of the list.
  if (const BaseEquipment* replaced = GetPart(part)) {
    std::erase_if(_equippedItems, [&](const Item& worn) { return worn.get() == replaced; });
    if (game) game->HandleEquipmentRemoved(*replaced);
  }
  _equippedItems.push_back(item);
  if (game) game->HandleEquipmentAdded(*item);
  HandleLoadoutChanged();
  if (game && part == Part::FrontA) game->SetAttackable(true, true);

  GameManager& saves = GameManager::Get();
  auto& visited = saves.data.saveData.visitedEquipments;
  // Saved on the first time an id is equipped; later times leave the save alone here.
  if (std::ranges::count(visited, id) == 0) {
    visited.push_back(id);
    saves.SaveData(true);
  }
  saves.CheckAchievements("EquipEquipment", std::to_string(id));
}

void EquipmentManager::UnEquip(int id) {
  if (const Item item = FindOwned(id)) TakeOff(item);
}

// The item leaves the worn list before HandleLoadoutChanged, or its values would still count
// towards the player's figures.
void EquipmentManager::TakeOff(const Item& item) {
  Scene_Game* game = Scene_Game::Instance;
  const bool isBarrel = item->resEquipment->part == Part::FrontA;

  std::erase(_equippedItems, item);
  if (game) game->HandleEquipmentRemoved(*item);
  HandleLoadoutChanged();
  if (game && isBarrel) game->SetAttackable(false, true);
  if (game) RefreshMagazineIcon(*game->player);
  // Comes last, so that equipping the default weapon can allow attacks again after they were
  // switched off above. It does nothing when that weapon is not owned. Unequipping the default
  // weapon itself, while it is still owned, puts it straight back on.
  if (isBarrel) Equip(kDefaultWeaponId);
}

void EquipmentManager::HandleLoadoutChanged() {
  UpdatePlayer();
  if (LabPanel::Instance) LabPanel::Instance->ReloadEquipped();
}

// Empties both lists without TakeOff, so no default weapon comes back and the player's figures are
// not recomputed here.
void EquipmentManager::Clear() {
  _equipments.clear();
  _equippedItems.clear();
  atkBonus = 0;
  if (Scene_Game::Instance) Scene_Game::Instance->ClearAbilityIcons();
}

// Bypasses Add, so one-off effects are not applied a second time and ingredients are not consumed.
// An entry without a row is left out, and the Equip call for it below then finds nothing to do.
void EquipmentManager::LoadData(const std::vector<EquipmentData>& datas) {
  // Everything is owned before anything is equipped, so that a save made by equipping holds every item.
  for (const EquipmentData& data : datas) {
    if (ResourceEquipment::Get(data.id)) {
      _equipments.push_back(std::make_shared<BaseEquipment>(data.id, data.level));
    } else {
      Log::Warning("The saved equipment {} no longer exists", data.id);
    }
  }
  for (const EquipmentData& data : datas) {
    if (data.equipped) Equip(data.id);
  }
}

EquipmentManager::Item EquipmentManager::FindOwned(int id) const {
  const auto found = std::ranges::find(_equipments, id, &BaseEquipment::id);
  return found == _equipments.end() ? nullptr : *found;
}

BaseEquipment* EquipmentManager::GetEquipment(int id) const {
  return FindOwned(id).get();
}

bool EquipmentManager::IsEquipped(int id) const {
  return std::ranges::count(_equippedItems, id, &BaseEquipment::id) > 0;
}

// The row is read without a null check because Add and LoadData both refuse ids that have no row.
// Anything else that fills these lists must keep to that.
BaseEquipment* EquipmentManager::GetPart(Part part) const {
  const auto found =
      std::ranges::find(_equippedItems, part, [](const Item& item) { return item->resEquipment->part; });
  return found == _equippedItems.end() ? nullptr : found->get();
}

int EquipmentManager::GetEquipmentCount(int id) const {
  return static_cast<int>(std::ranges::count(_equipments, id, &BaseEquipment::id));
}

int EquipmentManager::GetTypeCount(ResourceEquipment::Type type, bool includeSet) const {
  return static_cast<int>(std::ranges::count_if(_equipments, [&](const Item& item) {
    const ResourceEquipment& row = *item->resEquipment;
    return row.type == type && (includeSet || row.equipType != ResourceEquipment::EquipType::Set);
  }));
}

std::vector<BaseEquipment*> EquipmentManager::GetEquippedItems(const ItemFilter& cond) const {
  return Select(_equippedItems, cond);
}

std::vector<BaseEquipment*> EquipmentManager::GetAll(const ItemFilter& cond) const {
  return Select(_equipments, cond);
}

}  // namespace df
