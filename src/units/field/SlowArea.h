#pragma once

#include "engine/scene/Component.h"

namespace df {

class SpriteRenderer;

/// A puddle that halves the player's speed, who knows it by its node's name.
class SlowArea : public Component {
 public:
  void Describe(Fields& fields) override;
  void Update() override;

  /// Fades in, and lasts that long; for good when `time` is 0 or less.
  void Set(float time);
  /// Fades out and goes.
  void Die();

  Handle<SpriteRenderer> spriteRenderer;

 private:
  float _time = 0;
};

}  // namespace df
