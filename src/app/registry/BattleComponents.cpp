#include "app/registry/Components.h"
#include "battle/Map.h"
#include "battle/Warp.h"
#include "battle/cutscene/BaseCutScene.h"
#include "battle/cutscene/DirectorHandler.h"
#include "engine/templates/ComponentRegistry.h"

namespace df {

void RegisterBattleComponents(ComponentRegistry& registry) {
  registry.Add<Map, Warp>();
  registry.Add<BaseCutScene, DirectorHandler>();
}

}  // namespace df
