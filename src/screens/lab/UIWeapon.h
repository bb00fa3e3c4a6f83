#pragma once

#include <vector>

#include "units/equipment/Weapon.h"

namespace df {

class Image;

/// A picture of the gun in the interface. It chooses its modules by the rules of the real one.
class UIWeapon : public Component {
 public:
  using Part = ResourceWeaponPart::Part;

  struct UIWeaponPartPair {
    Part part = Part::None;
    Handle<Image> image;

    void Describe(Fields& fields);
  };

  /// Shows the modules that are equipped now.
  void Reload();
  /// Null hides the slot.
  void Attach(Part part, const Sprite* sprite);
  /// An empty pair when the picture has no such slot.
  UIWeaponPartPair GetPartPair(Part part) const;

  /// What the part's combinations alone name; empty when none holds.
  static std::string GetPart(Part part);
  static const ResourceWeaponPart::Match* GetMatch(const ResourceWeaponPart& table) {
    return Weapon::GetMatch(table, false);
  }
  static const ResourceWeaponPart::Combination* GetMatchCombination(const ResourceWeaponPart& table) {
    return Weapon::GetMatchCombination(table);
  }

  void Describe(Fields& fields) override;

  std::vector<UIWeaponPartPair> parts;
};

}  // namespace df
