/*
 * Draws one shop card and keeps its price, set hint and sold mark current. Set binds the card to
 * an item and resets it, then Reload can run again whenever the purse or the equipment changes.
 * The card only displays its state: the shop that owns it decides on selection and sale, and reads
 * isSoldOut before selling.
 */
#include "screens/shops/ItemCard.h"

#include <fmt/format.h>

#include "battle/Scene_Game.h"
#include "core/Colors.h"
#include "core/assets/SimpleAssetDB.h"
#include "core/text/Localizer.h"
#include "core/utility/Interface.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "screens/abilities/SetEffectItem.h"
#include "units/equipment/EquipmentManager.h"

namespace df {

void ItemCard::Describe(Fields& fields) {
  fields("rectTransform", rectTransform);
  fields("cardImage", cardImage);
  fields("cardIcon", cardIcon);
  fields("logoImage", logoImage);
  fields("selected", selected);
  fields("nameText", nameText);
  fields("costText", costText);
  fields("setEffectItem", setEffectItem);
  fields("soldOut", soldOut);
}

void ItemCard::Set(int item, int cost, float tweenDelay, bool sale) {
  // Reload reads the row, cost and sale flag, so they are stored before it is called.
  _resEquipment = ResourceEquipment::Get(item);
  _cost = cost;
  _sale = sale;
  nameText->text = LocalizerUtility::L(_resEquipment->name);
  Utility::SetSprite(*cardIcon, _resEquipment->GetIconSprite(1), true);
  Utility::MakeOriginSize(*cardIcon);
  const std::string crest = fmt::format("Logo_{}c", EnumName(_resEquipment->type));
  Utility::SetSprite(*logoImage, SimpleAssetDB::GetSprite(crest), true);
  _motion.PopIn(rectTransform->node(), tweenDelay);

  Reload();
  // Cards are reused, so marks from an earlier item are cleared here. A caller that wants the card
  // sold out must call SoldOut after Set.
  soldOut->SetActive(false);
  isSoldOut = false;
  SetSelected(false);
}

void ItemCard::Reload() {
  costText->text = std::to_string(_cost);
  const Color affordable = _sale ? Colors::green : Colors::white;
  // Being short of energy outranks a sale: at cost 50, a purse of 40 gives red, while 50 gives
  // green on sale and white otherwise.
  costText->color = Scene_Game::Instance->energy < _cost ? Colors::red : affordable;

  const EquipmentManager& equipment = EquipmentManager::Instance();
  const auto [type, level] = equipment.GetSetLevelIf(_resEquipment->id);
  // The set hint appears only for an item the player lacks and whose reported set level is at
  // least 1.
  const bool raisesSet = level >= 1 && !equipment.Has(_resEquipment->id);
  setEffectItem->node().SetActive(raisesSet);
  if (raisesSet) setEffectItem->Set(static_cast<int>(type), 0, level);
}

void ItemCard::SetSelected(bool isSelected) {
  selected->node().SetActive(isSelected);
}

void ItemCard::SoldOut() {
  soldOut->SetActive(true);
  isSoldOut = true;
}

void ItemCard::PointerDown() {
  _motion.Press(rectTransform->node());
}

void ItemCard::PointerUp() {
  _motion.Release(rectTransform->node());
}

}  // namespace df
