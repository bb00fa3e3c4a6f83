#include "units/damage/DamageShooter.h"

#include "engine/render/Sprite.h"
#include "engine/scene/Fields.h"
#include "engine/templates/Templates.h"
#include "units/damage/Damage.h"

namespace df {

void DamageSprite::Describe(Fields& fields) {
  fields("numbers", numbers);
  fields("criticalNumbers", criticalNumbers);
  fields("miss", miss);
  fields("critical", critical);
  fields("block", block);
}

void DamageShooter::AttributeDamagePair::Describe(Fields& fields) {
  fields("attribute", attribute);
  fields("damageSprite", damageSprite);
}

void DamageShooter::Describe(Fields& fields) {
  fields("damageTemplate", damageTemplate);
  fields("playerDamage", playerDamage);
  fields("enemyDamage", enemyDamage);
  fields("attributeDamagePairs", attributeDamagePairs);
  fields("criticalEffect", criticalEffect);
  fields("clearOfTop", clearOfTop);
}

Damage& DamageShooter::Shoot(Vec2 position, const DamageInfo& record, bool enemyTarget, Damage* chainParent) {
  Damage& popup = Instantiate(damageTemplate, &node()).Require<Damage>();
  popup.node().SetActive(true);
  if (record.block) {
    popup.SetBlock(position, enemyTarget);
  } else if (record.miss) {
    popup.SetMiss(position, enemyTarget);
  } else {
    popup.Set(position, record, enemyTarget);
  }
  popup.Chain(chainParent);
  return popup;
}

const DamageSprite& DamageShooter::GetAttributeDamageSprite(ResourceEquipment::Attribute attribute) const {
  const auto found = std::ranges::find(attributeDamagePairs, attribute, &AttributeDamagePair::attribute);
  return found == attributeDamagePairs.end() ? playerDamage : found->damageSprite;
}

void DamageShooter::Remove(Damage& damage) {
  damage.node().Destroy();
}

}  // namespace df
