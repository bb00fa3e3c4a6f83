#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "units/damage/DamageInfo.h"

namespace df {

class Damage;
struct Sprite;

/// One style of damage number.
struct DamageSprite {
  void Describe(Fields& fields);

  /// The digits 0 to 9.
  std::vector<const Sprite*> numbers;
  std::vector<const Sprite*> criticalNumbers;
  const Sprite* miss = nullptr;
  const Sprite* critical = nullptr;
  const Sprite* block = nullptr;
};

/// Makes the numbers that rise over a unit when it is hit.
class DamageShooter : public Component {
 public:
  struct AttributeDamagePair {
    void Describe(Fields& fields);

    ResourceEquipment::Attribute attribute = ResourceEquipment::Attribute::Normal;
    DamageSprite damageSprite;
  };

  static inline Handle<DamageShooter> Instance;

  void Describe(Fields& fields) override;
  void Awake() override { Instance = this; }
  /// The hits of a frame come before it, so this places the numbers of the frame once.
  void LateUpdate() override { KeepBelowTheTop(); }
  /// Keeps each stack of numbers below the top of the view, whole and evenly spaced.
  void KeepBelowTheTop();

  Damage& Shoot(Vec2 position, const DamageInfo& record, bool enemyTarget, Damage* chainParent = nullptr);
  const DamageSprite& GetAttributeDamageSprite(ResourceEquipment::Attribute attribute) const;
  void Remove(Damage& damage);

  Handle<Node> damageTemplate;
  /// For the damage that the player deals, and for that which enemies deal.
  DamageSprite playerDamage;
  DamageSprite enemyDamage;
  std::vector<AttributeDamagePair> attributeDamagePairs;
  /// The badge behind a critical number.
  const Sprite* criticalEffect = nullptr;
  /// How far below the top of the view a number stays, in interface units: clear of the bars that the
  /// battle's interface lays along it, and never cut by the edge.
  float clearOfTop = 0;
};

}  // namespace df
