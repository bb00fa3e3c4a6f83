#include "engine/audio/AudioController.h"

#include "engine/audio/Audio.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Scene.h"

namespace df {

void AudioController::Category::Describe(Fields& fields) {
  fields("name", name);
  fields("volume", volume);
}

void AudioController::Describe(Fields& fields) {
  fields("categories", categories);
}

void AudioController::Awake() {
  _newest = this;
  Scene::Get().KeepAcrossLoads(node());
  for (const Category& category : categories) Audio::SetCategoryVolume(category.name, category.volume);
}

void AudioController::OnDestroy() {
  // Destruction waits for the end of the frame, by when a successor may have started its own music.
  if (_newest == this) Audio::StopAll();
}

}  // namespace df
