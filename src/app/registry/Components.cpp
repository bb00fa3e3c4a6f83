/*
 * Fetches the one shared registry and hands it to each area's function in turn; a new area needs
 * its own call here.
 */
#include "app/registry/Components.h"

#include "engine/base/Service.h"
#include "engine/templates/ComponentRegistry.h"

namespace df {

void RegisterComponents() {
  auto& registry = Service<ComponentRegistry>();
  RegisterEngineComponents(registry);
  RegisterCoreComponents(registry);
  RegisterOnlineComponents(registry);
  RegisterLobbyComponents(registry);
  RegisterStoryComponents(registry);
  RegisterScreensComponents(registry);
  RegisterBattleComponents(registry);
  RegisterUnitsComponents(registry);
}

}  // namespace df
