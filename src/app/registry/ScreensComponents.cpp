/*
 * Adds the screens seen during a run and between runs to the registry it is given. The calls
 * follow the folders of the headers above: abilities first, then hud, lab and shops. A new screen
 * needs both its header and an entry in the matching group.
 */
#include "app/registry/Components.h"
#include "engine/templates/ComponentRegistry.h"
#include "screens/abilities/AbilityCard.h"
#include "screens/abilities/AbilityIcon.h"
#include "screens/abilities/AbilityPanel.h"
#include "screens/abilities/InventoryPanel.h"
#include "screens/abilities/ItemInventory.h"
#include "screens/abilities/SetEffectItem.h"
#include "screens/abilities/SetEffectPanel.h"
#include "screens/abilities/SetEffectUI.h"
#include "screens/abilities/UICustomizeItem.h"
#include "screens/hud/AmmoGauge.h"
#include "screens/hud/BuffPanel.h"
#include "screens/hud/ChargePanel.h"
#include "screens/hud/GameOverPanel.h"
#include "screens/hud/Gauge.h"
#include "screens/hud/GetEnergyUI.h"
#include "screens/hud/GetInstantItemPanel.h"
#include "screens/hud/InteractionGauge.h"
#include "screens/hud/LerpText.h"
#include "screens/hud/PausePanel.h"
#include "screens/hud/ReloadGaugeGroup.h"
#include "screens/lab/EquipmentListItem.h"
#include "screens/lab/LabPanel.h"
#include "screens/lab/TweenTab.h"
#include "screens/lab/UIWeapon.h"
#include "screens/shops/GetItemPanel.h"
#include "screens/shops/ItemBoxPanel.h"
#include "screens/shops/ItemCard.h"
#include "screens/shops/NpcDialoguePanel.h"
#include "screens/shops/OpenBoxPanel.h"
#include "screens/shops/SelectShopPanel.h"
#include "screens/shops/ShopPanel.h"

namespace df {

void RegisterScreensComponents(ComponentRegistry& registry) {
  registry.Add<AbilityPanel, AbilityCard, AbilityIcon, ItemInventory>();
  registry.Add<SetEffectPanel, SetEffectItem, SetEffectUI>();
  // InventorySlot, ItemInfoPanel and CharacterFace come in through headers named after other
  // classes.
  registry.Add<InventoryPanel, InventorySlot, ItemInfoPanel, UICustomizeItem, CharacterFace>();
  registry.Add<Gauge, LerpText, AmmoGauge, ChargePanel, InteractionGauge, ReloadGaugeGroup>();
  // BuffIcon and UIEnergyObject are listed beside the panels although they have no header of their
  // own name; a class that is only a part of a panel still needs its own entry.
  registry.Add<BuffPanel, BuffIcon, GetEnergyUI, UIEnergyObject, GetInstantItemPanel>();
  registry.Add<PausePanel, GameOverPanel>();
  registry.Add<LabPanel, EquipmentListItem, EquipmentLevelEffect, TweenTab, UIWeapon>();
  registry.Add<ShopPanel, SelectShopPanel, ItemCard, ItemBoxPanel, GetItemPanel, OpenBoxPanel>();
  // The three dialogue classes are separate entries, so adding one does not bring in the others.
  registry.Add<NpcDialoguePanel, NpcDialogueSelectionItem, NpcDialogueOpener>();
}

}  // namespace df
