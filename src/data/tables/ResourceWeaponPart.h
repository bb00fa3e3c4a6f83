#pragma once

#include <memory>

#include "data/tables/Table.h"

namespace df {

struct Sprite;

/// Whatever about the player's weapon depends on the equipped items. Written as ResourceWeaponPart::Part.
enum class WeaponPartKind {
  None,
  FrontA,
  FrontB,
  Back,
  Top,
  Center,
  Bottom,
  Arrow,
  ShootEffect,
  TargetEffect,
  CriticalTargetEffect,
  SplashEffect,
  SplashTargetEffect,
  DotEffect,
  BulletUI,
  ShootSound,
  HitSound,
  ParabolaSkillUnit_Lv1,
  ParabolaSkillUnit_Lv5,
  ParabolaSkillUnit_Lv10,
};

/// A row of Data/WeaponParts: the rules that choose one sprite, template or sound by the equipped items.
class ResourceWeaponPart : public Table<ResourceWeaponPart, WeaponPartKind> {
 public:
  using Part = WeaponPartKind;

  /// What a rule answers: a name, or more rules to choose among.
  struct Entry {
    std::string result;
    bool hasChild = false;
    std::shared_ptr<const ResourceWeaponPart> child;

    /// The sprite `result` of the gun's atlas; null when there is none.
    const Sprite* iconSprite() const;
  };

  /// Applies when all of these items are equipped.
  struct Combination : Entry {
    std::vector<int> requires_;
  };

  /// Applies when the item `target` is equipped at `level` or above, and always when `target` is negative.
  struct Match : Entry {
    int target = -1;
    int level = 1;
  };

  static const TableFormat kFormat;
  explicit ResourceWeaponPart(const RowElement& row);
  Part key() const { return part; }

  Part part;
  /// Each list ends with the default entry, if there is one.
  std::vector<Combination> combinations;
  std::vector<Match> matches;
};

}  // namespace df
