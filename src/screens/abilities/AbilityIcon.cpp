/*
 * Shows an equipment row as an icon with its name and a box coloured by rarity. Set looks the row
 * up and keeps it, and SetDisabled later swaps the picture using that same row, so it has an
 * effect only after a successful Set.
 */
#include "screens/abilities/AbilityIcon.h"

#include <array>

#include "core/Colors.h"
#include "core/assets/SimpleAssetDB.h"
#include "core/text/Localizer.h"
#include "core/utility/Interface.h"
#include "data/tables/ResourceEquipment.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/abilities/StarRow.h"

namespace df {
namespace {

/// By rarity. A legend keeps the tint that the box has.
constexpr std::array kRarityTints = {Colors::white, Colors::blue, Colors::orange};

}  // namespace

void AbilityIcon::Describe(Fields& fields) {
  fields("iconImage", iconImage);
  fields("nameText", nameText);
  fields("starsObjects", starsObjects);
  fields("stars", stars);
  fields("levelBox", levelBox);
  fields.Operation("Set", &AbilityIcon::Set);
}

void AbilityIcon::Set(int ability) {
  id = ability;
  _resEquipment = ResourceEquipment::Get(ability);
  Utility::SetSprite(*iconImage, _resEquipment ? _resEquipment->GetIconSprite(1) : nullptr, true);
  nameText->text = _resEquipment ? LocalizerUtility::L(_resEquipment->name) : "";
  // Without a row the picture and name are already blank, and the box keeps its last tint.
  if (!_resEquipment) return;
  // The cast makes a negative level a huge number, so the one comparison below guards both ends of
  // the table. Level 1 gives blue.
  const auto rarity = static_cast<std::size_t>(_resEquipment->level);
  if (rarity < kRarityTints.size()) levelBox->color = kRarityTints[rarity];
}

void AbilityIcon::SetDisabled() {
  if (!_resEquipment) return;
  Utility::SetSprite(*iconImage, SimpleAssetDB::GetSprite(_resEquipment->disabledImageName), true);
}

void AbilityIcon::ShowStar(int levelType, int count, int max) {
  starsObjects->SetActive(true);
  ShowStarRow(stars, levelType, count, max);
}

}  // namespace df
