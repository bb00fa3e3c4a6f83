#pragma once

#include "data/tables/ResourceWeaponPart.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace df {

class SpriteRenderer;

/// One sprite slot of the gun.
class WeaponPart : public Component {
 public:
  void Describe(Fields& fields) override;
  /// Null clears the slot.
  void Set(const Sprite* sprite);
  const Sprite* sprite() const;

  Handle<SpriteRenderer> spriteRenderer;
};

/// The modular gun: its look, and the names of its shots, effects and sounds, all chosen by what the player
/// has equipped.
class Weapon : public Component {
 public:
  struct WeaponPartPair {
    ResourceWeaponPart::Part part = ResourceWeaponPart::Part::None;
    Handle<WeaponPart> target;

    void Describe(Fields& fields);
  };

  void Describe(Fields& fields) override;

  /// Shows the modules that are equipped now.
  void Reload();
  void Attach(ResourceWeaponPart::Part part, const Sprite* sprite);
  /// The module that a slot shows with what is equipped now, or null.
  static const Sprite* GetSlotSprite(ResourceWeaponPart::Part slot);
  /// Empty when no rule answers. With `checkBuff`, the element of a buff wins over the equipped items.
  static std::string GetPart(ResourceWeaponPart::Part part, bool checkBuff);

  Node& GetShootPoint() const { return _hasFrontB ? *shootPointA : *shootPointB; }
  Vec3 GetShootPosition() const;

  static const ResourceWeaponPart::Match* GetMatch(const ResourceWeaponPart& table, bool checkBuff);
  static const ResourceWeaponPart::Combination* GetMatchCombination(const ResourceWeaponPart& table);

  std::vector<WeaponPartPair> parts;
  /// The muzzles of the long and of the short gun.
  Handle<Node> shootPointA;
  Handle<Node> shootPointB;

 private:
  WeaponPart* FindSlot(ResourceWeaponPart::Part part) const;

  bool _hasFrontB = false;
};

}  // namespace df
