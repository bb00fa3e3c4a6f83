/*
 * Builds a list of item rows on first opening and slides it in and out from the side. A row
 * carries just its position as Index, and a click looks up the item id at that position in
 * _devAbilities. Grants go straight to the EquipmentManager, at level argument 0.
 */
#include "battle/dev/DevAbilityPanel.h"

#include "battle/Scene_Game.h"
#include "core/text/Localizer.h"
#include "core/utility/Hierarchy.h"
#include "core/widgets/Setter.h"
#include "engine/scene/Fields.h"
#include "engine/templates/Templates.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "units/equipment/EquipmentManager.h"

namespace df {
namespace {

constexpr int kEverything = -1;
constexpr int kPlentyOfEnergy = 10'000'000;
constexpr float kHiddenX = -370;
constexpr float kSlideTime = 0.3f;

void GrantEverything() {
  EquipmentManager::Instance().Clear();
  for (const auto* row : ResourceEquipment::GetAll()) {
    // Rows with an id of 0 or less, a negative craftCost or the instant flag are passed over here,
    // though they still have a row of their own in the list.
    if (row->id > 0 && row->craftCost >= 0 && !row->instant) EquipmentManager::Instance().Add(row->id, 0);
  }
  Scene_Game::Instance->AddEnergy(kPlentyOfEnergy);
}

}  // namespace

void DevAbilityPanel::Describe(Fields& fields) {
  fields("devAbilityLayout", devAbilityLayout);
  fields("devAbilityBtnTemplate", devAbilityBtnTemplate);
  fields.Operation("OnClickDevAbility", &DevAbilityPanel::OnClickDevAbility);
  fields.Operation("OnClickCloseDevAbilityPanel", &DevAbilityPanel::OnClickCloseDevAbilityPanel);
}

void DevAbilityPanel::ShowDevAbility() {
  // The rows outlive closing, so they are built once; the grant-all row goes first and takes
  // position 0.
  if (_devAbilities.empty()) {
    devAbilityBtnTemplate->SetActive(false);
    AddRow(kEverything, "모두 지급");
    for (const auto* row : ResourceEquipment::GetAll()) AddRow(row->id, row->name);
  }
  node().SetActive(true);
  node().Require<UiRect>().SetAnchoredPosition({kHiddenX, 0});
  SlideTo(0);
}

void DevAbilityPanel::AddRow(int id, const std::string& name) {
  Node& row = Instantiate(devAbilityBtnTemplate, devAbilityLayout);
  row.SetActive(true);
  // The size before the push is the position that this id is about to take.
  row.Require<Index>().index = static_cast<int>(_devAbilities.size());
  if (auto* label = Utility::Search<Text>(row, "Label")) label->text = LocalizerUtility::L(name);
  _devAbilities.push_back(id);
}

void DevAbilityPanel::OnClickDevAbility(const Index& index) {
  const int id = _devAbilities.at(index.index);
  id == kEverything ? GrantEverything() : EquipmentManager::Instance().Add(id, 0);
}

void DevAbilityPanel::OnClickCloseDevAbilityPanel() {
  SlideTo(kHiddenX).OnComplete(Owned([this] { node().SetActive(false); }));
}

Tween DevAbilityPanel::SlideTo(float x) {
  // Dropping the running slide keeps two tweens from pulling the node to different places.
  _slide.Kill();
  return _slide = Tweens::MoveWorldX(node(), x, kSlideTime);
}

}  // namespace df
