/*
 * Decides whom a projectile hurts and what becomes of it afterwards. Hit is the centre: it builds
 * the damage, applies it, spreads it to neighbours for the player's team, then bounces, pierces or
 * ends the arrow. Land and CheckUnitHit find units by overlap and pass them to Hit. The visited
 * lists belong to the arrow and outlast a ricochet, so one arrow strikes a unit directly no more
 * than once. For world objects, it supplies the damage and a record of the ids already struck.
 */
#include "battle/Scene_Game.h"
#include "core/Constants.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Node.h"
#include "units/EnemyUnit.h"
#include "units/equipment/Weapon.h"
#include "units/field/WorldObject.h"
#include "units/player/PlayerUnit.h"
#include "units/projectiles/Arrow.h"

namespace df {
namespace {

constexpr float kBoltRange = 75;
constexpr int kBoltDivisor = 5;

/// A list of its own, because a death may add to the battle's.
template <class IsNear>
std::vector<EnemyUnit*> GetEnemiesAround(const GameUnit& center, IsNear isNear) {
  std::vector<EnemyUnit*> near;
  for (EnemyUnit* enemy : Scene_Game::Instance->enemies) {
    if (enemy && enemy != &center && enemy->live && isNear(center.Distance(enemy))) near.push_back(enemy);
  }
  return near;
}

}  // namespace

// Also false when the shooter no longer exists, as the cast of a null pointer gives null.
bool Arrow::IsFromPlayer() const {
  return dynamic_cast<const PlayerUnit*>(from.get()) != nullptr;
}

void Arrow::Hit(GameUnit* target) {
  if (!_live || !target->live || target->hide ||
      std::ranges::count(_visited, target, &Handle<GameUnit>::get) > 0)
    return;
  // Recorded before the damage is dealt, so that a contact raised by the hit itself can't strike
  // the unit again.
  _visited.emplace_back(target);
  // A piercing homing arrow would otherwise keep turning back to the unit it has just passed
  // through.
  if (target == _target) _target = nullptr;

  const DamageInfo damage = MakeDamage(target);
  target->Damaged(damage, from);
  if (team == Constants::Team::Player) HitNeighbours(*target, damage);
  if (damage.critical && IsFromPlayer()) Scene_Game::Instance->CameraHit(false);

  // The hit may have cleared the stage, which ends every projectile.
  if (!_live) return;
  // Ricochets are used up before piercing counts: with 2 ricochets and piercing, the first two
  // hits send it to a new target, and the third lets it fly on.
  if (_remainEnemyRicochet > 0) {
    --_remainEnemyRicochet;
    ToAnotherTarget(_visited);
  } else if (!_piercing) {
    Die(true);
  }
}

DamageInfo Arrow::MakeDamage(GameUnit* target) const {
  // Stays a miss when the arrow has no damage of its own and its shooter is gone.
  DamageInfo damage{.miss = true};
  if (_damage.value > 0) {
    damage = _damage;
  } else if (from) {
    damage = from->GetDamage(target, _damageRatio);
  }
  damage.sound = _hitSound;
  damage.effect = targetEffect.empty() ? "fx_Damage_Nail_00" : targetEffect;
  damage.arrowId = _uniqueId;
  // A bullet reports where its shooter stands, other types where they are themselves.
  damage.arrowPos = _type == Type::Bullet && from ? Vec2(from->pos()) : position();
  return damage;
}

// Those around are pushed back from the enemy that was hit. Their hits carry the volley's number, so that
// an enemy caught by many shots of one volley, directly or not, takes the repeats at the repeat share.
void Arrow::HitNeighbours(GameUnit& target, const DamageInfo& damage) {
  if (_bolt) {
    for (EnemyUnit* enemy : GetEnemiesAround(target, [](float distance) { return distance < kBoltRange; })) {
      // A fifth of the main hit, so 100 passes on 20. Neighbours don't enter the visited list, so
      // the arrow may still strike them directly later.
      enemy->Damaged({.value = damage.value / kBoltDivisor,
                      .miss = damage.miss,
                      .arrowId = damage.arrowId,
                      .bolt = true,
                      .arrowPos = target.pos()},
                     from);
    }
  }
  if (_splash && from) {
    for (EnemyUnit* enemy :
         GetEnemiesAround(target, [this](float distance) { return distance <= _splashRange; })) {
      // Asks the shooter for fresh damage, without the arrow's damage ratio, which is why a splash
      // needs a living handle to the shooter.
      DamageInfo splash = from->GetDamage(&target);
      splash.splashRoot = false;
      splash.arrowId = damage.arrowId;
      splash.arrowPos = target.pos();
      enemy->Damaged(splash.SetEffect(Weapon::GetPart(ResourceWeaponPart::Part::SplashTargetEffect, true)),
                     from);
    }
  }
}

void Arrow::ToAnotherTarget(const std::vector<Handle<GameUnit>>& except) {
  EnemyUnit* next = Scene_Game::Instance->FindNearestTarget(node().position(), except);
  // With nobody left to bounce to, the arrow ends, even if it could pierce.
  if (!next) return Die(true);
  if (_type == Type::Homing) To(next);
  // The angle of the first shot would turn it away from the new target.
  _directionOffset = Vec2(0);
  // Shoot starts a new flight from here, with its sound, range and wall path. A lob keeps its
  // goal.
  DirectionTo(_type == Type::Parabola ? _goalPos : next->GetCenter()).Shoot();
}

void Arrow::Land() {
  if (!_noArrowDamage && collider) {
    collider->SetEnabled(true);
    for (const Collider* other : Physics::OverlapCollider(*collider)) {
      const Node& hitbox = other->node();
      if (hitbox.name != "WeakCollider") continue;
      // A lob without piercing or ricochet dies with its first hit, and Hit then turns the others
      // away. Objects are still told of the landing.
      if (GameUnit* unit = hitbox.GetInParents<GameUnit>(); unit && unit->team != team) Hit(unit);
      if (WorldObject* object = hitbox.GetInParents<WorldObject>()) object->HitFrom(*this);
    }
  }
  // Does nothing if a hit has already started the fade.
  Die(true);
}

void Arrow::CheckUnitHit() {
  collider->SetEnabled(true);
  for (const Collider* other : Physics::OverlapCollider(*collider)) {
    const Node* owner = other->node().parent();
    // Expects the unit on the direct parent of a solid collider; triggers are passed over.
    GameUnit* unit = owner && !other->isTrigger() ? owner->Get<GameUnit>() : nullptr;
    if (unit && unit->team != team) Hit(unit);
  }
}

DamageInfo Arrow::GetObjectDamage() const {
  DamageInfo damage;
  if (const auto* player = dynamic_cast<const PlayerUnit*>(from.get())) damage = player->GetObjectDamage();
  if (auto* enemy = dynamic_cast<EnemyUnit*>(from.get())) damage = enemy->GetDamage(nullptr, 1);
  // The arrow's own value replaces the shooter's object damage, and applies even if the shooter is
  // gone.
  if (_objectAtk > 0) damage.objectValue = _objectAtk;
  return damage;
}

bool Arrow::IsObjectVisited(const WorldObject* object) const {
  // Compares ids and not pointers, so objects that share an id count as one.
  return std::ranges::count(_visitedObjects, object->objectId()) > 0;
}

void Arrow::SetObjectVisited(WorldObject* object) {
  if (!IsObjectVisited(object)) _visitedObjects.push_back(object->objectId());
}

}  // namespace df
