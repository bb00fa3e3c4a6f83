/*
 * Carries what the player wears over to the player, his clones, the drone and the controls.
 * Putting an item on and taking it off both go through HandleEquipmentChanged first, which works
 * out totals anew from everything worn, so EquipmentManager must already hold the new state when
 * these handlers run. Effects that belong to the moment of putting on, such as energy or a healing
 * effect, are in HandleEquipmentAdded. Revives are kept apart in _reviveGrants, by item id, and
 * outlast the item being taken off.
 */
#include "battle/Scene_Game.h"

#include "core/assets/SimpleAssetDB.h"
#include "core/controls/PressingButton.h"
#include "core/utility/Conversions.h"
#include "core/widgets/IconGauge.h"
#include "engine/scene/Node.h"
#include "units/DroneUnit.h"
#include "units/equipment/EquipmentManager.h"
#include "units/equipment/Weapon.h"
#include "units/pickups/CircleAbility.h"
#include "units/player/AvatarController.h"
#include "units/player/PlayerUnit.h"

namespace df {
namespace {

constexpr float kCloneSpacing = 40;

void RefreshGunLook(Scene_Game& hub) {
  hub.player->weapon->Reload();
  // Passing true changes the clones' guns together with the player's instead of 0.2 seconds later.
  hub.ClonedPlayerDo([](PlayerUnit& clone) { clone.weapon->Reload(); }, true);
  hub.ReloadAttackButtonIcon();
  const Sprite* round = SimpleAssetDB::GetSprite(Weapon::GetPart(ResourceWeaponPart::Part::BulletUI, false));
  if (round) hub.player->bulletGauge->SetSprite(round);
}

void ShowClones(Scene_Game& hub, int count) {
  for (PlayerUnit* clone : hub.clonedPlayers) {
    // Asked before SetActive, which would hide the difference between a new clone and one already
    // out. Only new ones are moved to the player.
    const bool appears = count > 0 && !clone->node().active();
    // Counts down through the list: with a count of 1 and two clones, the first sees 1 and shows,
    // the second sees 0 and hides. A count of 0 hides them all.
    clone->node().SetActive(count-- > 0);
    if (appears) clone->SetPosition(hub.player->pos(), true);
  }
  hub.UpdateClonedPlayerPosition();
}

}  // namespace

// Each test asks whether this item touches a value, but the value set is the sum over all worn
// items. Nothing is added to or taken from the old figure, so the same code serves both
// directions.
void Scene_Game::HandleEquipmentChanged(const BaseEquipment& equipment) {
  const auto& worn = EquipmentManager::Instance();
  // The values are percentages: worn items of 20 and 30 give a speed of 1.5.
  if (equipment.HasValue("ReloadSpeed")) player->SetReloadSpeed(1 + worn.GetValueSumF("ReloadSpeed") / 100);
  if (equipment.HasValue("AmmoCount")) {
    player->SetMaxBullet(PlayerUnit::kBaseMagazineSize + worn.GetValueSum("AmmoCount"));
  }
  if (equipment.HasValue("Circle")) {
    player->circleAbility->Set(
        worn.GetEquippedItems([](const BaseEquipment& item) { return item.HasValue("Circle"); }));
  }
  if (equipment.HasValue("ClonePlayer")) ShowClones(*this, worn.GetValueSum("ClonePlayer"));
  if (equipment.HasValue("Shield") || equipment.HasValue("ShieldRatio")) player->UpdateMaxShieldHp();
  RefreshLaserButton();
  RefreshGunLook(*this);
}

void Scene_Game::HandleEquipmentAdded(const BaseEquipment& equipment) {
  // Totals come first, so the effects below already meet the new maximums.
  HandleEquipmentChanged(equipment);
  const ResourceEquipment& row = *equipment.resEquipment;

  if (equipment.HasValue("Hp") || row.values.Find("Heal")) player->ShowEffect("Skill_Healup");
  if (equipment.HasValue("Energy")) AddEnergy(equipment.GetValueInt("Energy"));
  GrantRevives(equipment);
  if (equipment.HasValue("DroneMissile")) drone->SetMissisleSystem(true);
  if (equipment.HasValue("DecreaseDroneAttackInterval")) {
    drone->SetAttackInterval(equipment.GetValueFloat("DecreaseDroneAttackInterval") / 100);
  }
  if (equipment.HasValue("Shield") || equipment.HasValue("ShieldRatio")) player->SetHasShield(true);
  if (equipment.HasValue("TypeRatio")) {
    // One value holds two things: the equipment type it applies to, under "Type", and the ratio
    // itself as text.
    const auto ratio = equipment.GetValue("TypeRatio");
    const auto family = Utility::ToEnum(ratio.GetValue("Type"), ResourceEquipment::Type::None);
    EquipmentManager::Instance().SetTypeRatio(family, Utility::ToFloat(ratio.value));
  }
  if (equipment.HasValue("ChargeAttack")) attackButton->SetChargingMode(true);
  if (row.avatarItem > 0) player->avatarController->Equip(row.avatarItem);
}

void Scene_Game::HandleEquipmentRemoved(const BaseEquipment& equipment) {
  HandleEquipmentChanged(equipment);
  if (equipment.HasValue("ChargeAttack")) attackButton->SetChargingMode(false);
  if (equipment.HasValue("ShootShieldHeal")) player->SetHasShield(false);
}

// An item is granted its revives once. Taken off and put on again, it finds its old entry and
// returns, so revives already spent do not come back. Negative values count as 0.
void Scene_Game::GrantRevives(const BaseEquipment& equipment) {
  if (_reviveGrants.contains(equipment.id)) return;
  if (!equipment.HasValue("Revive") && !equipment.HasValue("ReviveChance")) return;
  _reviveGrants[equipment.id] = {.sure = std::max(equipment.GetValueInt("Revive"), 0),
                                 .chance = std::max(equipment.GetValueInt("ReviveChance"), 0)};
}

// In the order the items were put on, whose value then says how much health the revive gives.
std::optional<int> Scene_Game::SpendRevive(bool sure) {
  // Only worn items are asked, so a grant whose item is off stays in the map but cannot be used.
  for (const BaseEquipment* worn : EquipmentManager::Instance().GetEquippedItems(nullptr)) {
    const auto grant = _reviveGrants.find(worn->id);
    if (grant == _reviveGrants.end() || grant->second.Left(sure) <= 0) continue;
    // Finding a revive also spends it, so this is not a way to ask whether one is left. The caller
    // gets the item's id, or nothing if no worn item has a revive of the wanted kind.
    ++grant->second.Spent(sure);
    return worn->id;
  }
  return std::nullopt;
}

// Forgets both grants and what was spent. Items already worn get new grants only when they pass
// through HandleEquipmentAdded again.
void Scene_Game::ResetRevives() {
  _reviveGrants.clear();
}

void Scene_Game::UpdateClonedPlayerPosition() {
  ClonedPlayerDo(Owned([this, offset = -kCloneSpacing / 2](PlayerUnit& clone) mutable {
    clone.SetPosition(Vec2(player->pos()) + Vec2(offset, 0), true);
    offset += kCloneSpacing;
  }));
}

}  // namespace df
