/*
 * Gives each trap a random id on waking, and deals the player's damage, scaled by `damageRatio`,
 * through Hit.
 */
#include "units/field/Trap.h"

#include <limits>

#include "battle/Scene_Game.h"
#include "engine/base/Random.h"
#include "engine/scene/Fields.h"
#include "units/player/PlayerUnit.h"

namespace df {

void Trap::Describe(Fields& fields) {
  fields("damage", damage);
  fields("hitPlayer", hitPlayer);
  fields("hitEnemy", hitEnemy);
  fields("fromPlayer", fromPlayer);
  fields("damageTerm", damageTerm);
  fields("damageRatio", damageRatio);
}

void Trap::Awake() {
  id = Random::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

void Trap::Hit(GameUnit& target) const {
  // A trap that can also hurt the player, as by default, does nothing here.
  if (!hitEnemy || hitPlayer) return;
  // Needs a game scene that has a player.
  PlayerUnit& player = *Scene_Game::Instance->player;
  target.Damaged(player.GetDamage(&target, damageRatio), &player);
}

}  // namespace df
