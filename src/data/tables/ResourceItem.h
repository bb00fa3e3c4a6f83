#pragma once

#include "data/OrderedMap.h"
#include "data/tables/Table.h"

namespace df {

struct Sprite;

/// A row of Data/Items: a cosmetic piece for the player's avatar. Only Load reads this table.
class ResourceItem : public Table<ResourceItem> {
 public:
  /// The body parts that an item can cover. They index the avatar's arrays.
  struct Part {
    enum : int {
      None,
      Weapon,
      Hat,
      Top,
      Pants,
      Shoes,
      Glove,
      EarAcc,
      FaceAcc,
      EyeAcc,
      Necklace,
      Ring,
      Cape,
      Count
    };
    /// Weapon for a name that is no part.
    static int Parse(std::string_view name);
  };

  struct Type {
    enum : int { None, Cactus, Count = 7 };
    static int Parse(std::string_view name) { return name == "Cactus" ? Cactus : None; }
  };

  static const TableFormat kFormat;
  explicit ResourceItem(const RowElement& row);

  const Sprite* iconSprite() const;
  /// Null when the item has nothing for that AvatarSlot.
  const Sprite* GetAvatarSprite(int slot) const;

  int id;
  std::string name;
  int type = Type::None;
  int part;
  /// Sprite names by AvatarSlot.
  OrderedMap<int, std::string> avatarParts;
  std::vector<int> hideAvatarSlots;
  std::string iconName;
};

}  // namespace df
