/*
 * Fills one row of the lab's list from an item, animates its opening and passes its clicks on to
 * the equipment manager and the panel. Set ties the row to an item and redraws all of it; Reload
 * does the same again for the item it already has. The prices here only decide how the buttons
 * look and whether they can be pressed, while the panel does the charging. SetToggle changes the
 * row's height, and with each change the panel lays the list out again.
 */
#include "screens/lab/EquipmentListItem.h"

#include "battle/Scene_Game.h"
#include "core/text/Localizer.h"
#include "core/utility/Formatting.h"
#include "core/utility/Interface.h"
#include "core/widgets/Conditional.h"
#include "data/save/GameManager.h"
#include "engine/audio/Audio.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "screens/lab/LabItems.h"
#include "screens/lab/LabPanel.h"
#include "screens/lab/UIWeapon.h"
#include "units/equipment/EnergyDiscount.h"
#include "units/equipment/EquipmentManager.h"

namespace df {
namespace {

using LocalizerUtility::L;

// A fully open row is 102 + 213 = 315 high.
constexpr Vec2 kClosedSize{405, 102};
constexpr Vec2 kOpenBottomSize{404, 213};
constexpr float kToggleTime = 0.2f;

// Pairs a level with the column that holds its text, as a pointer to member, so that one loop can
// serve all the lines. An entry's place in the table is also its place in levelEffects.
struct Tier {
  int level;
  std::string ResourceEquipment::*desc;
};
constexpr Tier kTiers[] = {{1, &ResourceEquipment::levelDesc1},
                           {5, &ResourceEquipment::levelDesc5},
                           {10, &ResourceEquipment::levelDesc10}};

/// What has no price cannot be bought. The price shown is what the purse will lose.
void ShowPrice(std::optional<int> listPrice, Button& button, Text& label, ConditionalRoot& look) {
  // An empty price stays empty through the discount, so the label reads "-" and the button is
  // disabled however much energy there is. The discounted cost is compared, not the listed one.
  const std::optional<int> cost = listPrice ? std::optional(DiscountedCost(*listPrice)) : std::nullopt;
  label.text = cost ? Utility::ToMoneyNum(*cost) : "-";
  button.interactable = cost && Scene_Game::Instance->energy >= *cost;
  look.SetValue(button.interactable);
}

}  // namespace

void EquipmentLevelEffect::Describe(Fields& fields) {
  fields("levelDesc", levelDesc);
  fields("condRoot", condRoot);
}

void EquipmentLevelEffect::Set(const std::string& desc, bool available) {
  levelDesc->text = desc;
  condRoot->SetValue(available);
}

void EquipmentListItem::Describe(Fields& fields) {
  fields("rectTransform", rectTransform);
  fields("bottom", bottom);
  fields("toggleButton", toggleButton);
  fields("topBgLeft", topBgLeft);
  fields("topBgRight", topBgRight);
  fields("iconImage", iconImage);
  fields("nameText", nameText);
  fields("effectText", effectText);
  fields("newItemText", newItemText);
  fields("levelEffects", levelEffects);
  fields("toggle", toggle);
  fields("equippedText", equippedText);
  fields("equipButtonText", equipButtonText);
  fields("equipBtnTextCond", equipBtnTextCond);
  fields("upgradeBox", upgradeBox);
  fields("maxUpgradeObject", maxUpgradeObject);
  fields("upgradeButton", upgradeButton);
  fields("upgradeCostText", upgradeCostText);
  fields("upgradeCondRoot", upgradeCondRoot);
  fields("craftButton", craftButton);
  fields("craftCostText", craftCostText);
  fields("craftLabel", craftLabel);
  fields("craftCondRoot", craftCondRoot);
  fields.Operation("OnToggle", &EquipmentListItem::OnToggle);
  fields.Operation("OnClickEquip", &EquipmentListItem::OnClickEquip);
  fields.Operation("OnClickUpgrade", &EquipmentListItem::OnClickUpgrade);
  fields.Operation("OnClickCraft", &EquipmentListItem::OnClickCraft);
}

void EquipmentListItem::Set(BaseEquipment& item) {
  // Set first, because the Reload and Show helpers below read the item from here.
  _equipment = &item;
  const ResourceEquipment& row = *item.resEquipment;
  nameText->text = LabItems::WithLevel(L(row.name), item);
  // An item that is not crafted yet describes what crafting will make of it.
  effectText->text = row.GetDesc(std::max(item.level, row.defaultLevel));
  ReloadIcon();
  ReloadEquipped();
  ShowLevelEffects();

  // Level 0 means owned but not crafted. Such an item gets the craft button in place of the whole
  // upgrade box.
  const bool crafted = item.level > 0;
  upgradeBox->SetActive(crafted);
  craftButton->node().SetActive(!crafted);
  if (crafted) {
    ShowUpgradeOffer();
  } else {
    ShowCraftOffer();
  }
  SetNewMark(LabItems::IsNew(item));
}

void EquipmentListItem::Reload() {
  if (_equipment) Set(*_equipment);
}

void EquipmentListItem::ReloadIcon() {
  Utility::SetSprite(*iconImage, _equipment->resEquipment->GetIconSprite(_equipment->level), true);
}

// A line's numbers are those of the item as its tier makes it, or as it is now once it is past that: the
// totals that the player gets, which the card's own line counts too.
void EquipmentListItem::ShowLevelEffects() {
  const ResourceEquipment& row = *_equipment->resEquipment;
  for (std::size_t line = 0; line < std::size(kTiers); ++line) {
    const Tier& tier = kTiers[line];
    // At level 3 the first line is lit and uses the numbers of level 3, while the other two are
    // unlit and use those of levels 5 and 10. At level 7 the first two lines both use level 7. The
    // call to at() throws if the layout has fewer lines than the table.
    levelEffects.at(line)->Set(row.MakeDesc(L(row.*tier.desc), std::max(_equipment->level, tier.level)),
                               _equipment->level >= tier.level);
  }
}

void EquipmentListItem::ShowUpgradeOffer() {
  // At the top level the notice replaces the button, and no price is looked up.
  const bool atTop = _equipment->level >= LabPanel::kMaxLevel;
  upgradeButton->node().SetActive(!atTop);
  maxUpgradeObject->SetActive(atTop);
  if (!atTop)
    ShowPrice(LabItems::GetUpgradeCost(*_equipment), *upgradeButton, *upgradeCostText, *upgradeCondRoot);
}

void EquipmentListItem::ShowCraftOffer() {
  const ResourceEquipment& row = *_equipment->resEquipment;
  // Only an item that starts at level 2 or higher names its level on the button, as a Roman
  // numeral before the suffix.
  craftLabel->text =
      row.defaultLevel < 2 ? L("제 작") : Utility::ToRoman(row.defaultLevel) + L(" 단계 제 작");
  ShowPrice(row.craftCost, *craftButton, *craftCostText, *craftCondRoot);
}

bool EquipmentListItem::IsEquipped() const {
  return _equipment && EquipmentManager::Instance().IsEquipped(_equipment->id);
}

void EquipmentListItem::SetEquipped(bool equipped) {
  // Changed without notifying, because this only displays a state and must not act like a press.
  toggle->SetOnWithoutNotify(equipped);
  // Taking the last barrel off puts the nail gun back, so the nail gun's own button says why it stays.
  const bool builtIn = equipped && _equipment && _equipment->id == EquipmentManager::kDefaultWeaponId;
  equipButtonText->text = L(builtIn ? "기본 총열" : equipped ? "해 제" : "장 착");
  equipBtnTextCond->SetValue(!equipped);
  equippedText->SetActive(equipped);
}

void EquipmentListItem::SetNewMark(bool marked) {
  newMarked = marked;
  newItemText->SetActive(marked);
}

void EquipmentListItem::MarkAsOld() {
  // Rows are opened again and again; only the first opening of a new item has anything to save or
  // any tab to refresh.
  if (!newMarked) return;
  SetNewMark(false);
  // The tab marks are worked out from the saved list, so the item has to be entered there before
  // they are reloaded.
  LabItems::MarkSeen(*_equipment);
  LabPanel::Instance->ReloadTabNewMarks();
}

void EquipmentListItem::SetToggle(bool opened, bool force) {
  _opened = opened;
  topBgLeft->SetValue(opened);
  topBgRight->SetValue(opened);
  // An earlier animation would go on pulling the height towards its old target.
  _bottomTween.Kill();

  const float height = opened ? kOpenBottomSize.y : 0;
  // The list must not coast while the row scrolls itself into view.
  if (opened) LabPanel::Instance->scrollView->inertia = false;
  // Gives the list its inertia back: at once when forced, otherwise when the animation completes.
  const auto settle = [] { LabPanel::Instance->scrollView->inertia = true; };
  if (force) {
    SetBottomHeight(height);
    settle();
  } else {
    const auto current = [this] { return bottom->sizeDelta().y; };
    // Only a row that is opening scrolls the list. A closing one just shrinks, so the two do not
    // compete for the scroll position.
    const auto grow = [this](float reached) {
      SetBottomHeight(reached);
      if (_opened) LabPanel::Instance->SnapTo(*rectTransform);
    };
    _bottomTween = Tweens::Value(*this, current, grow, height, kToggleTime).OnComplete(Owned(settle));
  }
  if (opened) MarkAsOld();
}

void EquipmentListItem::SetBottomHeight(float height) {
  bottom->SetSizeDelta({kOpenBottomSize.x, height});
  // The row's own height includes the open part, so the rows below move along with it. Halfway
  // through opening it is 102 + 106.5 = 208.5 high.
  rectTransform->SetSizeDelta(kClosedSize + Vec2(0, height));
  LabPanel::Instance->ReloadLayout();
}

void EquipmentListItem::OnToggle() {
  // The others first: tweens run in the order they began, and this row scrolls to where theirs leave it.
  LabPanel::Instance->OnToggle(*this);
  // The panel skipped this row when it closed the others, so _opened still holds the state from
  // before the click.
  SetToggle(!_opened, false);
}

void EquipmentListItem::OnClickEquip() {
  // One button does both jobs, so the state at the time of the click decides which.
  if (IsEquipped()) {
    EquipmentManager::Instance().UnEquip(_equipment->id);
  } else {
    EquipmentManager::Instance().Equip(_equipment->id);
  }
  LabPanel::Instance->uiWeapon->Reload();
  LabPanel::Instance->ReloadPartNames();
  GameManager::Get().SaveData(true);
  Audio::Play("15_BoxOpen");
}

void EquipmentListItem::OnClickUpgrade() {
  LabPanel::Instance->UpgradeItem(*_equipment);
  // The test is needed because OnClickEquip switches back and forth: called for a worn item, it
  // would take it off.
  if (!IsEquipped()) OnClickEquip();
}

void EquipmentListItem::OnClickCraft() {
  // No equip call is needed here, as CraftItem puts the item on itself.
  LabPanel::Instance->CraftItem(*_equipment);
}

}  // namespace df
