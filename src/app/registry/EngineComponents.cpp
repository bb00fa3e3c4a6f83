#include "app/registry/Components.h"
#include "engine/audio/AudioController.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/BlurSource.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/templates/ComponentRegistry.h"

namespace df {

void RegisterEngineComponents(ComponentRegistry& registry) {
  registry.Add<AudioController, AudioSource>();
  registry.Add<BlurSource, Camera, SortingGroup, SpriteRenderer>();
}

}  // namespace df
