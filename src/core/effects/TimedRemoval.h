#pragma once

#include "engine/scene/Component.h"

namespace df {

/// Destroys its node when its time has run out.
class TimerDestory : public Component {
 public:
  /// Seconds left.
  float time = 0;
  /// Lets the particles that are in the air live out their lives.
  bool saveParticles = false;
  /// Fades its sprite, or that of the node "IMG", out first.
  bool fade = false;

  /// Called with the node just before the timed removal.
  void SetDestroyCallback(Callback<void(Node&)> callback) { _callback = std::move(callback); }
  void Die();

  void Describe(Fields& fields) override;
  void Update() override;

 private:
  Callback<void(Node&)> _callback;
  bool _live = true;
};

/// Stops the particle systems on and below its node, and destroys the node once their particles are gone.
class ParticleDestroy : public Component {
 public:
  void Bye();
  void Describe(Fields& fields) override;
};

}  // namespace df
