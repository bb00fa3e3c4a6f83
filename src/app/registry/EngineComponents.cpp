#include "app/registry/Components.h"
#include "engine/audio/AudioController.h"
#include "engine/audio/AudioSource.h"
#include "engine/templates/ComponentRegistry.h"

namespace df {

void RegisterEngineComponents(ComponentRegistry& registry) {
  registry.Add<AudioController, AudioSource>();
}

}  // namespace df
