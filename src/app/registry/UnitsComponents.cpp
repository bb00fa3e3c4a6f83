/*
 * Adds units, weapons, projectiles, field objects and pickups to the registry it is given.
 * ShortRushAI and TankerAI are not listed, as they are built around an existing EnemyUnit and are
 * no entries of their own.
 */
#include "ai/Agent.h"
#include "app/registry/Components.h"
#include "engine/templates/ComponentRegistry.h"
#include "units/DroneUnit.h"
#include "units/EnemyUnit.h"
#include "units/NPCUnit.h"
#include "units/damage/Damage.h"
#include "units/damage/DamageShooter.h"
#include "units/equipment/Weapon.h"
#include "units/field/Cannon.h"
#include "units/field/Laser.h"
#include "units/field/NoxBarrier.h"
#include "units/field/SlowArea.h"
#include "units/field/Trap.h"
#include "units/field/WarningArea.h"
#include "units/field/WorldObject.h"
#include "units/field/WorldObjectHp.h"
#include "units/pickups/CircleAbility.h"
#include "units/pickups/CircleItem.h"
#include "units/pickups/DroppedItem.h"
#include "units/player/AvatarController.h"
#include "units/player/PlayerUnit.h"
#include "units/projectiles/Arrow.h"
#include "units/projectiles/ArrowFactory.h"

namespace df {

void RegisterUnitsComponents(ComponentRegistry& registry) {
  // Neither class has a header of its own name above; both come in through the headers of other
  // units.
  registry.Add<GameUnit, UnitController>();
  registry.Add<Damage, DamageShooter>();
  registry.Add<Weapon, WeaponPart>();
  registry.Add<AvatarController, PlayerUnit>();
  registry.Add<Arrow, ArrowFactory>();
  registry.Add<EnemyUnit, DroneUnit, NPCUnit, Agent>();
  registry.Add<Cannon, Laser, NoxBarrier, SlowArea, Trap, WarningArea, WorldObject>();
  // These are separate classes around an object's hit points, and an object's template can use one
  // only if it is listed.
  registry.Add<WorldObjectEnemyBuff, WorldObjectHitTween, WorldObjectHpSpriteSwitch, WorldObjectHpTrigger,
               WorldObjectItemDrop>();
  registry.Add<CircleAbility, CircleItem, ShieldCircleItem, DroppedItem>();
}

}  // namespace df
