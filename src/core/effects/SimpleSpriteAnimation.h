#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace df {

struct Sprite;

/// Shows its sprites in turn on the node's sprite renderer, for ever. It plays by itself when it starts.
class SimpleSpriteAnimation : public Component {
 public:
  std::vector<const Sprite*> sprites;
  float interval = 0.1f;

  /// Goes on from the sprite it had reached.
  void Play();
  void Stop() { _routine.Stop(); }

  void Describe(Fields& fields) override;
  void Start() override { Play(); }

 private:
  Routine Flip();

  std::size_t _idx = 0;
  RoutineHandle _routine;
};

}  // namespace df
