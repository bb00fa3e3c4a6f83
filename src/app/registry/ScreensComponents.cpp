#include "app/registry/Components.h"
#include "engine/templates/ComponentRegistry.h"
#include "screens/abilities/SetEffectItem.h"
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

namespace df {

void RegisterScreensComponents(ComponentRegistry& registry) {
  registry.Add<SetEffectItem>();
  registry.Add<Gauge, LerpText, AmmoGauge, ChargePanel, InteractionGauge, ReloadGaugeGroup>();
  registry.Add<BuffPanel, BuffIcon, GetEnergyUI, UIEnergyObject, GetInstantItemPanel>();
  registry.Add<PausePanel, GameOverPanel>();
  registry.Add<LabPanel, EquipmentListItem, EquipmentLevelEffect, TweenTab, UIWeapon>();
}

}  // namespace df
