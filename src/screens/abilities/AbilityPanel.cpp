/*
 * Runs the item choice, from dealing the cards to paying for the pick. The public Show methods and
 * the layout's text operations all end in Deal, which stores the variant and sale flag that
 * confirming and rerolling read later. A click only selects; OnClickConfirm does the buying,
 * through the scene's energy and the EquipmentManager. An Angel pick closes the panel, while the
 * other variants leave it open for more purchases.
 */
#include "screens/abilities/AbilityPanel.h"

#include "battle/Scene_Game.h"
#include "core/assets/SimpleAssetDB.h"
#include "core/text/Localizer.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/abilities/AbilityCard.h"
#include "screens/abilities/NumberList.h"
#include "units/NPCUnit.h"
#include "units/equipment/EquipmentManager.h"

namespace df {
namespace {

constexpr int kRerollCost = 5;
constexpr int kNoOffer = -1;

}  // namespace

// Variant and sale are template arguments so that each instance takes just the text, which is all
// that a layout operation can pass.
template <AbilityPanel::Variant variant, bool sale>
void AbilityPanel::ShowListed(const std::string& abilities) {
  Deal(ParseNumberList(abilities), variant, sale);
}

void AbilityPanel::Describe(Fields& fields) {
  fields("centerText", centerText);
  fields("cards", cards);
  fields("textBoxImage", textBoxImage);
  fields("buttonImage", buttonImage);
  fields("rerollButton", rerollButton);
  fields("storyBox", storyBox);
  fields("storyText", storyText);
  fields.Operation("Show", &AbilityPanel::ShowListed<Variant::Plain>);
  fields.Operation("ShowAngel", &AbilityPanel::ShowListed<Variant::Angel>);
  fields.Operation("ShowBoss", &AbilityPanel::ShowListed<Variant::Boss>);
  fields.Operation("ShowBossSale", &AbilityPanel::ShowListed<Variant::Boss, true>);
  fields.Operation("OnClickAbility", &AbilityPanel::OnClickAbility);
  fields.Operation("OnClickConfirm", &AbilityPanel::OnClickConfirm);
  fields.Operation("OnClickClose", &AbilityPanel::OnClickClose);
  fields.Operation("OnClickReroll", &AbilityPanel::OnClickReroll);
}

void AbilityPanel::Show(std::vector<int> abilities, int /*altarIndex*/) {
  Deal(std::move(abilities), Variant::Plain, false);
}

void AbilityPanel::ShowAngel(std::vector<int> abilities) {
  Deal(std::move(abilities), Variant::Angel, false);
}

void AbilityPanel::ShowBoss(std::vector<int> abilities, bool sale) {
  Deal(std::move(abilities), Variant::Boss, sale);
}

void AbilityPanel::Deal(std::vector<int> abilities, Variant variant, bool sale) {
  _variant = variant;
  _sale = sale;
  InitPanel();
  const bool gift = variant == Variant::Angel;
  textBoxImage->sprite = SimpleAssetDB::GetSprite(gift ? "Text_Box_01" : "Text_Box_00");
  buttonImage->sprite = SimpleAssetDB::GetSprite(gift ? "Select_Box_01" : "Select_Box_00");

  // The list is padded or cut to the number of cards. With three cards, a single offer 1102
  // becomes 1102, -1, -1, and the cards without an item hide themselves.
  abilities.resize(cards.size(), kNoOffer);
  for (std::size_t i = 0; i < cards.size(); ++i) {
    cards[i]->Set(abilities[i], static_cast<float>(i) * CardMotion::kDealInterval, sale);
    // This has to follow Set, which clears the sold-out mark.
    if (EquipmentManager::Instance().Has(abilities[i])) cards[i]->SoldOut();
  }
}

void AbilityPanel::InitPanel() {
  _selectedIdx = -1;
  centerText->text = LocalizerUtility::L("아이템를 선택하세요!");
  storyBox->SetActive(false);
  rerollButton->SetActive(false);
  node().SetActive(true);
}

void AbilityPanel::OnClickAbility(int idx) {
  const ResourceEquipment* item = cards.at(idx)->item();
  // A card without an item leaves the selection as it was, so a selected index always points at a
  // card with a row. OnClickConfirm relies on that when it reads the item's id.
  if (!item) return;
  _selectedIdx = idx;
  for (int i = 0; i < std::ssize(cards); ++i) cards[i]->SetSelected(i == idx);
  centerText->text = item->GetDesc(1);
  storyBox->SetActive(!item->story.empty());
  storyText->text = LocalizerUtility::L(item->story);
}

void AbilityPanel::OnClickConfirm() {
  if (_selectedIdx < 0) return;
  AbilityCard& card = *cards[_selectedIdx];
  Scene_Game& game = *Scene_Game::Instance;
  EquipmentManager& equipment = EquipmentManager::Instance();
  // Nothing is owned twice, so an item that the player has would cost energy and give nothing.
  if (card.isSoldOut || equipment.Has(card.item()->id) || game.energy < card.price()) return;

  // Paid first, because granting saves the purse.
  if (_variant != Variant::Angel) game.TrySpend(card.price());
  equipment.Add(card.item()->id, 0);
  if (_variant == Variant::Angel) return OnClickClose();
  card.SoldOut();
  // The purchase lowered the energy, so the other prices may need a new colour: with 20 energy,
  // buying for 15 leaves 5 and turns a price of 10 red.
  for (AbilityCard* each : cards) each->ReloadCost();
}

void AbilityPanel::OnClickClose() {
  Scene_Game& game = *Scene_Game::Instance;
  game.SetPaused(false);
  node().SetActive(false);
  // The list may be empty or its first handle may point at nothing, so both are checked before the
  // mark is hidden.
  if (!game.npcs.empty() && game.npcs.front()) game.npcs.front()->HideQuestMark();
}

void AbilityPanel::OnClickReroll() {
  Scene_Game& game = *Scene_Game::Instance;
  if (_variant != Variant::Boss || game.energy < kRerollCost) return;
  std::vector<int> offers = EquipmentManager::Instance().PickBossEquipments();
  // The offers are drawn before the charge, so a reroll that finds nothing costs nothing.
  if (offers.empty()) return;
  game.TrySpend(kRerollCost);
  // Dealing again drops the selection and keeps the sale of the first deal.
  ShowBoss(std::move(offers), _sale);
}

}  // namespace df
