/*
 * Stores an item's sprite names and slot numbers at load and looks the sprites up in their atlases
 * only when a picture is asked for, so building a row needs no atlas.
 */
#include "data/tables/ResourceItem.h"

#include <array>

#include "data/AvatarSlot.h"
#include "data/tables/AtlasSprite.h"
#include "data/tables/RowElement.h"

namespace df {

const TableFormat ResourceItem::kFormat{
    .className = "ResourceItem",
    .files = {"Items"},
    .rowElement = "Item",
    .noListText = "Items are null!",
    .loadedText = "Loaded {0} items.",
    .loadedBy = TableFormat::LoadedBy::LoadOnly,
};

int ResourceItem::Part::Parse(std::string_view name) {
  // The order must match the enum, because the index found is the part: "Hat" is at index 2 and
  // gives Hat. An unknown name, or a row without a Part, gives Weapon.
  static constexpr std::array<std::string_view, Count + 1> kNames = {
      "None",   "Weapon",  "Hat",    "Top",      "Pants", "Shoes", "Glove",
      "EarAcc", "FaceAcc", "EyeAcc", "Necklace", "Ring",  "Cape",  "Count"};
  const auto found = std::ranges::find(kNames, name);
  return found == kNames.end() ? Weapon : static_cast<int>(found - kNames.begin());
}

ResourceItem::ResourceItem(const RowElement& row) {
  id = row.Attribute("ID", -1);
  name = row.Attribute("Name");
  iconName = row.Child("Icon");
  part = Part::Parse(row.Child("Part"));
  // An item has at most one sprite for each slot; a second Avatar for the same slot is a
  // ContentError.
  for (const auto& piece : row.AllBelow("Avatar")) {
    piece.AddTo(avatarParts, AvatarSlot::Parse(piece.Attribute("Slot")), piece.text());
  }
  for (const auto& hidden : row.AllBelow("HideAvatar"))
    hideAvatarSlots.push_back(AvatarSlot::Parse(hidden.text()));
}

const Sprite* ResourceItem::iconSprite() const {
  const SpriteAtlas* icons = Sprites::FindAtlas("Items");
  return icons ? icons->GetSprite(iconName) : nullptr;
}

const Sprite* ResourceItem::GetAvatarSprite(int slot) const {
  if (const std::string* spriteName = avatarParts.Find(slot)) return AtlasSprite("Avatar", *spriteName);
  Utility::Log(fmt::format("Can't find avatar part (part={0})", slot));
  return nullptr;
}

}  // namespace df
