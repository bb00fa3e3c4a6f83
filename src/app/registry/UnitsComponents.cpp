#include "app/registry/Components.h"
#include "engine/templates/ComponentRegistry.h"
#include "units/damage/Damage.h"
#include "units/damage/DamageShooter.h"
#include "units/equipment/Weapon.h"
#include "units/player/AvatarController.h"
#include "units/player/PlayerUnit.h"
#include "units/projectiles/Arrow.h"
#include "units/projectiles/ArrowFactory.h"

namespace df {

void RegisterUnitsComponents(ComponentRegistry& registry) {
  registry.Add<GameUnit, UnitController>();
  registry.Add<Damage, DamageShooter>();
  registry.Add<Weapon, WeaponPart>();
  registry.Add<AvatarController, PlayerUnit>();
  registry.Add<Arrow, ArrowFactory>();
}

}  // namespace df
