/*
 * Runs a shop whose stock outlives a single visit. InitStep draws the items, Show deals them onto
 * the cards, OnClickCard selects one, and OnClickBuy pays for it and marks it sold. Cards and
 * wares share an index, and cardCount keeps it within both lists. The sold flags stay with the
 * wares, so reopening the shop shows what has gone until InitStep draws again.
 */
#include "screens/shops/SelectShopPanel.h"

#include "battle/Scene_Game.h"
#include "core/text/Localizer.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "screens/shops/ItemCard.h"
#include "units/equipment/EnergyDiscount.h"

namespace df {
namespace {

int ListPrice(int item) {
  // The item must have a row. A negative cost in the table counts as 0.
  return std::max(ResourceEquipment::Get(item)->cost, 0);
}

}  // namespace

void SelectShopPanel::Describe(Fields& fields) {
  ItemPanel::Describe(fields);
  fields("cards", cards);
  fields("buyButton", buyButton);
  fields("closeButton", closeButton);
  fields.Operation("InitStep", &SelectShopPanel::InitStep);
  fields.Operation("Show", &SelectShopPanel::Show);
  fields.Operation("OnClickCard", &SelectShopPanel::OnClickCard);
  fields.Operation("OnClickBuy", &SelectShopPanel::OnClickBuy);
  fields.Operation("OnClickClose", &SelectShopPanel::OnClickClose);
}

void SelectShopPanel::InitStep() {
  _items.clear();
  _selectedIdx = kNoCard;
  for (const int item : EquipmentManager::Instance().PickShopEquipments(0)) {
    // Items without a row are dropped here, because pricing, cards and texts all use the row
    // without checking it.
    if (ResourceEquipment::Get(item)) _items.push_back({item});
  }
}

void SelectShopPanel::Show(int id) {
  _id = id;
  InitPanel();
  // All cards are hidden first, so those beyond the stock do not linger: with three cards and two
  // wares, only indexes 0 and 1 are dealt.
  for (ItemCard* card : cards) card->node().SetActive(false);
  for (int idx = 0; idx < cardCount(); ++idx) {
    const Ware& ware = _items[idx];
    // The delay grows with the index, so the cards appear one after another, the first at once.
    cards[idx]->Set(ware.item, GetItemCost(ware.item), static_cast<float>(idx) * CardMotion::kDealInterval,
                    false);
    // An item that the player has found since the stock was drawn cannot be given again.
    if (ware.sold || EquipmentManager::Instance().Has(ware.item)) cards[idx]->SoldOut();
  }
}

void SelectShopPanel::InitPanel() {
  ShowEmpty();
  // A selection from an earlier visit must not survive, since the buy button acts on this index.
  _selectedIdx = kNoCard;
  nameText->text = LocalizerUtility::L("Shop_Title");
  centerText->text = LocalizerUtility::L("Shop_Text1");
  buyButton->node().SetActive(false);
}

int SelectShopPanel::GetItemCost(int id) const {
  return DiscountedCost(ListPrice(id));
}

bool SelectShopPanel::CanBuySelected() const {
  // The kNoCard test comes first because -1 must not be used as an index. Energy equal to the
  // discounted cost is enough.
  return _selectedIdx != kNoCard && !cards[_selectedIdx]->isSoldOut &&
         Scene_Game::Instance->energy >= GetItemCost(_items[_selectedIdx].item);
}

void SelectShopPanel::OnClickCard(int idx) {
  if (idx < 0 || idx >= cardCount()) return;
  _selectedIdx = idx;
  for (int other = 0; other < cardCount(); ++other) cards[other]->SetSelected(other == idx);
  ShowTexts(*ResourceEquipment::Get(_items[idx].item));
  buyButton->node().SetActive(true);
  // For a sold or unaffordable item the button stays visible but does not respond, and the item
  // can still be read about.
  buyButton->interactable = CanBuySelected();
}

void SelectShopPanel::OnClickBuy() {
  // Checked again at the moment of purchase, whatever state the button was left in.
  if (!CanBuySelected()) return;
  Ware& ware = _items[_selectedIdx];
  // Paid first, because adding an item saves the game.
  Scene_Game::Instance->TrySpend(ListPrice(ware.item));
  EquipmentManager::Instance().Add(ware.item, 0);
  ware.sold = true;
  cards[_selectedIdx]->SoldOut();
  buyButton->interactable = false;
  // A purchase changes the purse and the owned equipment, so the other cards may need a red price
  // or a different set hint.
  for (int idx = 0; idx < cardCount(); ++idx) cards[idx]->Reload();
}

void SelectShopPanel::OnClickClose() {
  HideAndResume();
  Scene_Game::Instance->HandleNpcClosed(_id, false);
}

}  // namespace df
