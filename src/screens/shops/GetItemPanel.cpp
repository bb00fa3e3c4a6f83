#include "screens/shops/GetItemPanel.h"

#include "battle/Scene_Game.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Text.h"
#include "units/equipment/EquipmentManager.h"

namespace df {

void GetItemPanel::Describe(Fields& fields) {
  ItemPanel::Describe(fields);
  fields.Operation("Show", &GetItemPanel::Show);
  fields.Operation("OnClickClose", &GetItemPanel::OnClickClose);
}

void GetItemPanel::Show(int item) {
  // It opens even for an unknown item: the battle is paused, and only its button resumes it.
  InitPanel();
  if (const ResourceEquipment* row = ResourceEquipment::Get(item)) Reveal(*row);
  EquipmentManager::Instance().Add(item, 0);
}

void GetItemPanel::InitPanel() {
  ShowEmpty();
  nameText->text.clear();
  centerText->text.clear();
}

void GetItemPanel::OnClickClose() {
  HideAndResume();
  Scene_Game::Instance->HandleGetItemClosed();
}

}  // namespace df
