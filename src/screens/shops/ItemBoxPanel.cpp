/*
 * Sells the single item in a box. Show stores the offer and presents the closed box,
 * OnClickConfirm checks and takes the payment, and OnBoxOpened hands over the item and reveals it.
 * The stored ids and cost link these steps, so Show has to come before either button is used.
 * Closing resumes the battle and reports the box's id.
 */
#include "screens/shops/ItemBoxPanel.h"

#include "battle/Scene_Game.h"
#include "core/Colors.h"
#include "core/text/Localizer.h"
#include "data/tables/ResourceUnit.h"
#include "engine/audio/Audio.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "units/equipment/EquipmentManager.h"

namespace df {
namespace {

// The picture starts 20 units below its resting place, from where Reveal makes it hop.
constexpr Vec2 kRevealStart{0, -20};

}  // namespace

ItemBoxOffer TextCodec<ItemBoxOffer>::Parse(std::string_view text) {
  // A layout's "7 1101 30" becomes unit 7, item 1101 and cost 30; any other number of words
  // throws.
  const auto words = Split(text, " ");
  if (words.size() != 3) throw Error("an item box takes a unit id, an item id and a cost");
  return {FromText<int>(words[0]), FromText<int>(words[1]), FromText<int>(words[2])};
}

void ItemBoxPanel::Describe(Fields& fields) {
  ItemPanel::Describe(fields);
  fields("chestBox", chestBox);
  fields("costText", costText);
  fields("confirmButton", confirmButton);
  fields("resultCloseButton", resultCloseButton);
  fields.Operation("Show", &ItemBoxPanel::ShowOffer);
  fields.Operation("OnClickConfirm", &ItemBoxPanel::OnClickConfirm);
  fields.Operation("OnClickClose", &ItemBoxPanel::OnClickClose);
}

void ItemBoxPanel::Show(int id, int item, int cost) {
  _id = id;
  _item = item;
  _cost = cost;
  InitPanel();
  // A box without a unit row still opens, with empty texts and no story.
  const ResourceUnit* box = ResourceUnit::Get(id);
  nameText->text = box ? box->name : "";
  centerText->text = box ? box->GetValueText("Desc") : "";
  ShowStory(box ? box->GetValueText("Story") : "");
  costText->text = std::to_string(cost);
  Audio::Play("14_BoxContact");
}

void ItemBoxPanel::InitPanel() {
  ShowEmpty();
  SetOpened(false);
}

void ItemBoxPanel::SetOpened(bool opened) {
  // An opened box is dimmed, and its confirm button gives way to the close button, so it cannot be
  // confirmed twice.
  chestBox->color = opened ? Colors::gray64 : Colors::white;
  confirmButton->node().SetActive(!opened);
  resultCloseButton->node().SetActive(opened);
}

void ItemBoxPanel::OnClickConfirm() {
  const ResourceEquipment* item = ResourceEquipment::Get(_item);
  // Checked before the purse, so an unknown or already owned item costs nothing.
  if (!item || EquipmentManager::Instance().Has(_item)) {
    centerText->text = LocalizerUtility::L("Shop_NothingNew");
    return;
  }
  if (!CheckPurse(_cost)) return;
  Scene_Game::Instance->TrySpend(_cost);
  OnBoxOpened(*item);
}

void ItemBoxPanel::OnBoxOpened(const ResourceEquipment& item) {
  EquipmentManager::Instance().Add(item.id, 0);
  SetOpened(true);
  Reveal(item, kRevealStart);
  ShowStory(item.story);
  Audio::Play("15_BoxOpen");
}

void ItemBoxPanel::OnClickClose() {
  HideAndResume();
  Scene_Game::Instance->HandleNpcClosed(_id, true);
  Audio::Play("16_GetItem");
}

}  // namespace df
