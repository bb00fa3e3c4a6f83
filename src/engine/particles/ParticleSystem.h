#pragma once

#include <optional>
#include <vector>

#include "engine/base/Random.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace df {

/// The numbers from which one is drawn at random. Written "0.2 0.5", or "3" for always the same.
struct FloatRange {
  float min = 0, max = 0;
};

template <>
struct TextCodec<FloatRange> {
  static FloatRange Parse(std::string_view text);
  static std::string Format(FloatRange range);
};

/// Emits short-lived sprites, in one burst when it starts playing and at a steady rate while it plays.
class ParticleSystem : public Renderer {
 public:
  const Sprite* sprite = nullptr;
  bool playOnEnable = true;
  /// Seconds of emission; a looping system then starts over, burst included.
  float duration = 1;
  bool loop = false;
  int burst = 0;
  /// Particles per second.
  float rate = 0;
  int maxParticles = 200;

  /// Particles start inside a box of this size around the node.
  Vec2 area{0};
  /// Seconds.
  FloatRange startLifetime{1, 1};
  FloatRange startSpeed;
  /// Degrees, counter-clockwise from the node's x axis.
  FloatRange direction{0, 360};
  /// A multiple of the sprite's size.
  FloatRange startSize{1, 1};
  /// Degrees per second.
  FloatRange spin;
  /// Points each sprite's x axis along its flight.
  bool alignToVelocity = false;
  Vec2 gravity{0};
  /// Particles stay where they were emitted when the node moves on.
  bool worldSpace = false;

  // Values spread evenly over a particle's life. An empty list changes nothing.
  std::vector<float> speedOverLife;
  std::vector<float> sizeOverLife;
  std::vector<Color> colorOverLife;

  /// Starts emitting here and in every active system below. One that is emitting already just goes on.
  void Play();
  /// Stops emitting here and in every active system below; the particles live on.
  void Stop();
  bool isEmitting() const { return _emitting; }
  int particleCount() const { return static_cast<int>(_particles.size()); }

  void Describe(Fields& fields) override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  void Draw(DrawList& list) override;

 private:
  struct Particle {
    Vec2 position, velocity;
    float age, lifetime, size, rotation, spin;
  };

  void StartEmitting();
  void Age(float delta);
  void EmitDue(float delta);
  void Emit(int count);
  float Pick(FloatRange range);

  std::vector<Particle> _particles;
  std::optional<RandomSource> _random;
  bool _emitting = false;
  bool _burstDue = false;
  float _time = 0;
  float _owed = 0;
};

}  // namespace df
