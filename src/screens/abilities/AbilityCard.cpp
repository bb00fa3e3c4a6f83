/*
 * Fills one offer card from its equipment row and shows what it costs against the player's energy.
 * Set loads the row and pictures, then clears the marks left by the previous deal; ReloadCost can
 * run again alone whenever the energy changes. The price is worked out on demand from the row and
 * the sale flag, so no stored price can go stale.
 */
#include "screens/abilities/AbilityCard.h"

#include "battle/Scene_Game.h"
#include "core/Colors.h"
#include "core/assets/SimpleAssetDB.h"
#include "core/text/Localizer.h"
#include "core/utility/Interface.h"
#include "data/tables/ResourceEquipment.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "screens/abilities/StarRow.h"

namespace df {
namespace {

constexpr int kSaleDiscount = 10;
constexpr Vec2 kNamePosition{0, 10.1f};

}  // namespace

void AbilityCard::Describe(Fields& fields) {
  fields("cardImage", cardImage);
  fields("cardIcon", cardIcon);
  fields("nameText", nameText);
  fields("selected", selected);
  fields("starsObjects", starsObjects);
  fields("stars", stars);
  fields("manaArea", manaArea);
  fields("manaText", manaText);
  fields("soldOut", soldOut);
}

void AbilityCard::Set(int ability, float tweenDelay, bool sale) {
  // The row is replaced before the early return, so a hidden card answers null from item() and
  // cannot be selected.
  _resEquipment = ResourceEquipment::Get(ability);
  if (!_resEquipment) return node().SetActive(false);
  _sale = sale;

  nameText->text = LocalizerUtility::L(_resEquipment->name);
  nameText->node().Require<UiRect>().SetAnchoredPosition(kNamePosition);
  cardIcon->sprite = _resEquipment->GetIconSprite(1);
  cardIcon->node().SetActive(cardIcon->sprite != nullptr);
  Utility::MakeOriginSize(*cardIcon);
  cardImage->sprite = SimpleAssetDB::GetSprite(_resEquipment->cardImageName);
  selected->sprite = SimpleAssetDB::GetSprite(_resEquipment->cardImageName + "_Back");
  _motion.PopIn(node(), tweenDelay);

  ReloadCost();
  soldOut->SetActive(false);
  isSoldOut = false;
  SetSelected(false);
}

int AbilityCard::price() const {
  // The discount is a flat amount and the result stops at zero: a cost of 25 becomes 15 on sale,
  // and a cost of 8 becomes 0.
  return std::max(_resEquipment->cost - (_sale ? kSaleDiscount : 0), 0);
}

void AbilityCard::ReloadCost() {
  if (!_resEquipment) return;
  manaText->text = std::to_string(price());
  manaText->node().SetActive(price() > 0);
  const Color affordable = _sale ? Colors::green : Colors::white;
  // Energy equal to the price is enough: with 15 left, a price of 15 stays green or white, while
  // 16 turns red.
  manaText->color = Scene_Game::Instance->energy < price() ? Colors::red : affordable;
}

void AbilityCard::SetSelected(bool isSelected) {
  selected->node().SetActive(isSelected);
}

void AbilityCard::SoldOut() {
  soldOut->SetActive(true);
  isSoldOut = true;
}

void AbilityCard::ShowStar(int levelType, int count, int max) {
  starsObjects->SetActive(true);
  ShowStarRow(stars, levelType, count, max);
}

void AbilityCard::SetFree() {
  manaArea->SetActive(false);
}

}  // namespace df
