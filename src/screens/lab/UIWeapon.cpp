/*
 * Fills the image slots of a weapon picture and resolves a part's combination tables to a name.
 * Reload asks Weapon for the sprite of each listed part and hands it to Attach, which finds the
 * slot again by its part and does nothing if it has no image.
 */
#include "screens/lab/UIWeapon.h"

#include "core/utility/Interface.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Image.h"

namespace df {

void UIWeapon::UIWeaponPartPair::Describe(Fields& fields) {
  fields("part", part);
  fields("image", image);
}

void UIWeapon::Describe(Fields& fields) {
  fields("parts", parts);
}

void UIWeapon::Reload() {
  for (const UIWeaponPartPair& pair : parts) Attach(pair.part, Weapon::GetSlotSprite(pair.part));
}

void UIWeapon::Attach(Part part, const Sprite* sprite) {
  if (const Handle<Image> image = GetPartPair(part).image) Utility::SetSprite(*image, sprite, true);
}

UIWeapon::UIWeaponPartPair UIWeapon::GetPartPair(Part part) const {
  const auto found = std::ranges::find(parts, part, &UIWeaponPartPair::part);
  return found == parts.end() ? UIWeaponPartPair{} : *found;
}

std::string UIWeapon::GetPart(Part part) {
  const ResourceWeaponPart* table = ResourceWeaponPart::Get(part);
  // Follows child tables until a match has no child. A level without a match makes entry null, and
  // the name comes out empty.
  const auto* entry = table ? GetMatchCombination(*table) : nullptr;
  while (entry && entry->child) entry = GetMatchCombination(*entry->child);
  return entry ? entry->result : std::string();
}

}  // namespace df
