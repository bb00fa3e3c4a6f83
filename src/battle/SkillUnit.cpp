/*
 * Strikes whatever overlaps a hit box at the moment of the shot, then reports back to whoever
 * spawned it. The setters return the unit itself so that a spawner can chain them, and Init must
 * come before ShootSkill, since units take no damage until it has run.
 */
#include "battle/SkillUnit.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "units/GameUnit.h"
#include "units/field/WorldObject.h"

namespace df {

void SkillUnit::Describe(Fields& fields) {
  fields("collider", collider);
  fields("objectAtk", objectAtk);
  fields.Operation("ShootSkill", &SkillUnit::ShootSkill);
  fields.Operation("DestroySelf", &SkillUnit::DestroySelf);
}

SkillUnit& SkillUnit::Init() {
  // The box stays off until ShootSkill turns it on for its overlap query.
  collider->SetEnabled(false);
  _live = true;
  return *this;
}

SkillUnit& SkillUnit::SetId(std::string value) {
  id = std::move(value);
  return *this;
}

SkillUnit& SkillUnit::SetTeam(int value) {
  team = value;
  return *this;
}

SkillUnit& SkillUnit::From(GameUnit* attacker) {
  from = attacker;
  return *this;
}

SkillUnit& SkillUnit::SetCompleteCallback(CompleteCallback callback) {
  _completeCallback = std::move(callback);
  return *this;
}

void SkillUnit::ShootSkill() {
  collider->SetEnabled(true);
  std::vector<const GameUnit*> struck;
  for (const Collider* other : Physics::OverlapCollider(*collider)) {
    if (other->node().name != "WeakCollider") continue;
    auto* unit = other->node().GetInParents<GameUnit>();
    // A unit may own several weak colliders, so struck keeps it from being damaged twice by one
    // shot.
    if (unit && unit->team != team && std::ranges::find(struck, unit) == struck.end()) {
      struck.push_back(unit);
      Hit(*unit);
    }
    if (auto* object = other->node().GetInParents<WorldObject>()) object->Hit({.objectValue = objectAtk});
  }
  ReportCompletion();
}

void SkillUnit::Hit(GameUnit& target) {
  if (_live && target.live && !target.hide && from) target.Damaged(from->GetDamage(&target, 1), from);
}

void SkillUnit::DestroySelf() {
  ReportCompletion();
  node().Destroy();
}

void SkillUnit::ReportCompletion() {
  // The callback is taken out before it is called, so DestroySelf does not repeat a report that
  // ShootSkill has made.
  std::exchange(_completeCallback, nullptr)(node().position(), id);
}

}  // namespace df
