/*
 * Spawns a popup for a hit and, once a frame, lowers the stacks that would leave the view. Shoot
 * clones the template, starts the clone by one of its three setters and chains it to a parent.
 * KeepBelowTheTop keeps no list of its own: it finds the popups among the children of this node,
 * which is where Shoot puts them.
 */
#include "units/damage/DamageShooter.h"

#include <map>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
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
  // The clone is switched on explicitly, so the template itself may be kept inactive in the scene.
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

// The first pair with the attribute wins, and without one the player's ordinary style is used. The
// reference points into this component, so it must not outlive a change to the list.
const DamageSprite& DamageShooter::GetAttributeDamageSprite(ResourceEquipment::Attribute attribute) const {
  const auto found = std::ranges::find(attributeDamagePairs, attribute, &AttributeDamagePair::attribute);
  return found == attributeDamagePairs.end() ? playerDamage : found->damageSprite;
}

// The view may move after a number came up, and a stack grows upwards after its first number: the whole stack
// goes down as far as its highest number needs, so that its numbers keep their steps.
void DamageShooter::KeepBelowTheTop() {
  const Camera* camera = Camera::Main();
  if (!camera) return;
  // The orthographic size is half the height of the view. With a size of 5 and a reference height
  // of 1000, one interface unit is 0.01 world units, so a clearOfTop of 150 puts the ceiling 1.5
  // below the edge.
  const float unitsPerPoint = 2 * camera->orthographicSize / Screen::kReferenceSize.y;
  const float ceiling =
      camera->node().worldPosition().y + camera->orthographicSize - clearOfTop * unitsPerPoint;

  std::vector<Damage*> popups = node().GetAllInChildren<Damage>(Inactive::Include);
  // Inactive children are searched too, so the template can turn up here and must neither count
  // nor be moved.
  std::erase_if(popups, [this](const Damage* popup) { return &popup->node() == damageTemplate.get(); });
  std::map<const Damage*, float> excessOfStack;
  for (const Damage* popup : popups) {
    float& excess = excessOfStack[&popup->Root()];
    // A new entry starts at 0, so a stack that already fits is never pulled up. With a ceiling of
    // 4 and tops at 3.5 and 4.6, the stack's excess is 0.6.
    excess = std::max(excess, popup->Top() - ceiling);
  }
  // Moving waits for a second pass because a stack's excess is final only after all its popups
  // have been measured.
  for (Damage* popup : popups) {
    if (const float excess = excessOfStack[&popup->Root()]; excess > 0)
      popup->node().SetWorldPosition(Vec3(popup->node().worldPosition()) - Vec3(0, excess, 0));
  }
}

void DamageShooter::Remove(Damage& damage) {
  damage.node().Destroy();
}

}  // namespace df
