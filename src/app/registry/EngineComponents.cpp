#include "app/registry/Components.h"
#include "engine/templates/ComponentRegistry.h"

namespace df {

void RegisterEngineComponents(ComponentRegistry& registry) {
  registry.Add<>();
}

}  // namespace df
