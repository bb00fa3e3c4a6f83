#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace df {

/// Stands for the game's sound in the scene: it gives the categories their first volumes, survives scene
/// loads, and silences everything when it is destroyed.
class AudioController : public Component {
 public:
  struct Category {
    AudioCategory name = AudioCategory::FX;
    float volume = 1;

    void Describe(Fields& fields);
  };

  std::vector<Category> categories;

  void Describe(Fields& fields) override;
  void Awake() override;
  void OnDestroy() override;

 private:
  static inline Handle<AudioController> _newest;
};

}  // namespace df
