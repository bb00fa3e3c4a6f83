#include "app/registry/Components.h"
#include "engine/templates/ComponentRegistry.h"

namespace df {

void RegisterBattleComponents([[maybe_unused]] ComponentRegistry& registry) {}

}  // namespace df
