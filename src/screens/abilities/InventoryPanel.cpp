/*
 * Shows the avatar's items as clickable slots, with a panel for the details of the chosen one.
 * Clear retires the slots in use to a pool, and MakeSlot takes them from there before it clones
 * the template. Show clears the grid too, so slots have to be made after it. A click travels from
 * the slot through its callback to OnClickSlot, which moves the mark and fills the details.
 */
#include "screens/abilities/InventoryPanel.h"

#include "core/text/Localizer.h"
#include "core/utility/Interface.h"
#include "data/tables/ResourceItem.h"
#include "engine/scene/Fields.h"
#include "engine/templates/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace df {
namespace {

constexpr float kWeaponTilt = 45;

void ShowIcon(Image& image, const ResourceItem& row) {
  Utility::SetSprite(image, row.iconSprite(), true);
  Utility::MakeOriginSize(image);
  // The angle is set for other parts too, because a reused image would otherwise keep the tilt of
  // the weapon it showed before.
  image.node().SetRotation(row.part == ResourceItem::Part::Weapon ? kWeaponTilt : 0);
}

}  // namespace

void InventorySlot::Describe(Fields& fields) {
  fields("iconImage", iconImage);
  fields("countText", countText);
  fields("selected", selected);
  fields.Operation("OnClick", &InventorySlot::OnClick);
}

void InventorySlot::Set(const ItemData& data, Callback<void(InventorySlot&)> onClick) {
  const ResourceItem* row = ResourceItem::Get(data.id);
  if (!row) return;
  itemData = data;
  _onClickCallback = std::move(onClick);
  ShowIcon(*iconImage, *row);
  countText->text = std::to_string(data.count);
  // A single item shows no number; the count appears from 2 up.
  countText->node().SetActive(data.count > 1);
  // A pooled slot may still carry the mark from its last use.
  SetSelected(false);
}

void InventorySlot::SetSelected(bool isSelected) {
  selected->SetActive(isSelected);
}

void ItemInfoPanel::Describe(Fields& fields) {
  fields("iconImage", iconImage);
  fields("itemName", itemName);
  fields("itemDesc", itemDesc);
  fields("buttonText", buttonText);
  fields.Operation("OnClickButton", &ItemInfoPanel::OnClickButton);
}

void ItemInfoPanel::Show(const ItemData& data) {
  const ResourceItem* row = ResourceItem::Get(data.id);
  if (!row) return Hide();
  node().SetActive(true);
  ShowIcon(*iconImage, *row);
  itemName->text = row->name;
  itemDesc->text.clear();
  ReloadButtonText();
}

void ItemInfoPanel::ReloadButtonText() {
  buttonText->text = LocalizerUtility::L(_buttonAction == ButtonAction::Equip ? "장착" : "해제");
}

void ItemInfoPanel::Hide() {
  node().SetActive(false);
}

void InventoryPanel::Describe(Fields& fields) {
  fields("content", content);
  fields("slotTemplate", slotTemplate);
  fields("itemInfoPanel", itemInfoPanel);
  fields("emptyNotice", emptyNotice);
  fields.Operation("Show", &InventoryPanel::Show);
  fields.Operation("Hide", &InventoryPanel::Hide);
}

void InventoryPanel::Start() {
  slotTemplate->SetActive(false);
}

void InventoryPanel::Show() {
  Clear();
  node().SetActive(true);
}

void InventoryPanel::Hide() {
  node().SetActive(false);
}

void InventoryPanel::Clear() {
  // Slots are hidden and kept, not destroyed, so the next fill can reuse them. The notice comes
  // back here and goes away with the first slot made.
  for (InventorySlot* slot : _slotList) {
    slot->node().SetActive(false);
    _pool.emplace_back(slot);
  }
  _slotList.clear();
  itemInfoPanel->Hide();
  emptyNotice->SetActive(true);
}

void InventoryPanel::MakeSlot(const ItemData& data) {
  // Checked before a slot is taken: InventorySlot::Set ignores an unknown item, which would leave
  // a visible slot with old or empty contents.
  if (!ResourceItem::Get(data.id)) return;
  InventorySlot& slot = TakeSlot();
  slot.node().SetActive(true);
  slot.node().BringToFront();
  slot.Set(data, Owned([this](InventorySlot& clicked) { OnClickSlot(clicked); }));
  _slotList.emplace_back(&slot);
  emptyNotice->SetActive(false);
}

InventorySlot& InventoryPanel::TakeSlot() {
  // The template was switched off in Start, so MakeSlot activates the slot whether it is cloned or
  // reused.
  if (_pool.empty()) return Instantiate(slotTemplate, content).Require<InventorySlot>();
  InventorySlot& slot = *_pool.front();
  _pool.erase(_pool.begin());
  return slot;
}

void InventoryPanel::OnClickSlot(InventorySlot& slot) {
  // Slots are compared by address, so two stacks of the same item are still marked separately.
  for (InventorySlot* each : _slotList) each->SetSelected(each == &slot);
  itemInfoPanel->Show(slot.itemData);
}

}  // namespace df
