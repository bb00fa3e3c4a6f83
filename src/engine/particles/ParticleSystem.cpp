/*
 * Simulates particles on the CPU and draws them as one mesh of sprite quads. StartEmitting arms
 * the burst and resets the clocks; from then on LateUpdate ages the living particles and lets
 * EmitDue add new ones until the duration runs out. Positions are kept in world space or in the
 * node's space, and Emit and Draw must agree on which.
 */
#include "engine/particles/ParticleSystem.h"

#include "engine/base/Time.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Fields.h"

namespace df {
namespace {

/// The value at `share` of a life over which `values` are spread evenly.
template <class T>
T OverLife(const std::vector<T>& values, float share, T neutral) {
  if (values.empty()) return neutral;
  // Three values at share 0.75 give place 1.5, halfway between the second and the third. At share
  // 1 the index is already the last, so the neighbour is clamped to it.
  const float place = Clamp01(share) * static_cast<float>(values.size() - 1);
  const auto index = static_cast<std::size_t>(place);
  return Lerp(values[index], values[std::min(index + 1, values.size() - 1)],
              place - static_cast<float>(index));
}

}  // namespace

FloatRange TextCodec<FloatRange>::Parse(std::string_view text) {
  const auto numbers = ParseNumbers(text);
  // A single number is both front and back, so "3" becomes the range 3 to 3.
  if (numbers.empty() || numbers.size() > 2 || numbers.front() > numbers.back()) {
    throw Error("expected a number, or a lower and a higher one, found \"{}\"", text);
  }
  return {numbers.front(), numbers.back()};
}

std::string TextCodec<FloatRange>::Format(FloatRange range) {
  return fmt::format("{} {}", range.min, range.max);
}

void ParticleSystem::Describe(Fields& fields) {
  Renderer::Describe(fields);
  fields("sprite", sprite);
  fields("playOnEnable", playOnEnable);
  fields("duration", duration);
  fields("loop", loop);
  fields("burst", burst);
  fields("rate", rate);
  fields("maxParticles", maxParticles);
  fields("area", area);
  fields("startLifetime", startLifetime);
  fields("startSpeed", startSpeed);
  fields("direction", direction);
  fields("startSize", startSize);
  fields("spin", spin);
  fields("alignToVelocity", alignToVelocity);
  fields("gravity", gravity);
  fields("worldSpace", worldSpace);
  fields("speedOverLife", speedOverLife);
  fields("sizeOverLife", sizeOverLife);
  fields("colorOverLife", colorOverLife);
  fields.Operation("Play", &ParticleSystem::Play);
  fields.Operation("Stop", &ParticleSystem::Stop);
}

void ParticleSystem::OnEnable() {
  if (playOnEnable) StartEmitting();
}

void ParticleSystem::OnDisable() {
  _emitting = false;
  _particles.clear();
}

void ParticleSystem::Play() {
  for (ParticleSystem* system : node().GetAllInChildren<ParticleSystem>()) system->StartEmitting();
}

void ParticleSystem::Stop() {
  for (ParticleSystem* system : node().GetAllInChildren<ParticleSystem>()) system->_emitting = false;
}

void ParticleSystem::StartEmitting() {
  // A running system keeps its clocks and does not burst again. The burst itself is released by
  // the next EmitDue.
  if (std::exchange(_emitting, true)) return;
  _burstDue = true;
  _time = _owed = 0;
}

void ParticleSystem::LateUpdate() {
  // Ageing comes first so that new particles keep their starting place and full lifetime until the
  // next update. It also runs after Stop, letting the remaining ones die out.
  Age(Time::delta());
  if (_emitting) EmitDue(Time::delta());
}

void ParticleSystem::Age(float delta) {
  for (Particle& particle : _particles) {
    // Without worldSpace this acts along the node's axes, since Draw applies the node's transform
    // afterwards. speedOverLife scales the distance moved, not the stored velocity.
    particle.velocity += gravity * delta;
    particle.position +=
        particle.velocity * (OverLife(speedOverLife, particle.age / particle.lifetime, 1.f) * delta);
    particle.rotation += particle.spin * delta;
    particle.age += delta;
  }
  std::erase_if(_particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
}

void ParticleSystem::EmitDue(float delta) {
  if (std::exchange(_burstDue, false)) Emit(burst);
  // The fraction carries over: at rate 90 and a delta of 1/60, 1.5 are owed, one is emitted and
  // 0.5 stays, so the next frame emits two. Whole particles refused by maxParticles are not owed
  // again.
  _owed += rate * delta;
  Emit(FloorToInt(_owed));
  _owed -= std::floor(_owed);

  _time += delta;
  if (_time < duration) return;
  _time = 0;
  // A loop re-arms the burst for the next update. With duration 0 and no loop, emission ends after
  // a single update.
  _emitting = _burstDue = loop;
}

void ParticleSystem::Emit(int count) {
  // In world space the node's transform is baked in here; otherwise it is left to Draw.
  const Affine toSpace = worldSpace ? node().worldTransform() : Affine{};
  for (; count > 0 && particleCount() < maxParticles; --count) {
    const Vec2 offset{Pick({-area.x / 2, area.x / 2}), Pick({-area.y / 2, area.y / 2})};
    const Vec2 heading = DirectionOf(Pick(direction));
    // World particles are drawn without the node's transform, so its scale goes into the size
    // here; the identity's axis has length 1. Without spin, sprites start unrotated.
    const Particle particle{.position = toSpace.Apply(offset),
                            .velocity = toSpace.ApplyToVector(heading * Pick(startSpeed)),
                            .age = 0,
                            .lifetime = Pick(startLifetime),
                            .size = Pick(startSize) * glm::length(toSpace.xAxis),
                            .rotation = spin.min == 0 && spin.max == 0 ? 0 : Pick({0, 360}),
                            .spin = Pick(spin)};
    // Age and Draw divide by the lifetime, so it must be above zero.
    if (particle.lifetime > 0) _particles.push_back(particle);
  }
}

float ParticleSystem::Pick(FloatRange range) {
  // The source is created at the first pick and then kept, so adding or reordering picks in Emit
  // changes the numbers later particles get.
  if (!_random) _random = Random::Fork();
  return _random->Range(range.min, range.max);
}

void ParticleSystem::Draw(DrawList& list) {
  if (!sprite || _particles.empty()) return;
  Mesh& mesh = list.ScratchMesh();
  for (const Particle& particle : _particles) {
    const float life = particle.age / particle.lifetime;
    const Affine place =
        Affine::From(particle.position, alignToVelocity ? AngleOf(particle.velocity) : particle.rotation,
                     Vec2(particle.size * OverLife(sizeOverLife, life, 1.f)));
    // Marks where this quad begins, so that the loop below moves its corners and not those of
    // earlier particles.
    const std::size_t first = mesh.size();
    AddQuad(mesh, sprite->bounds(), sprite->uv, OverLife(colorOverLife, life, Color{}));
    for (Vertex& corner : std::span(mesh).subspan(first)) corner.position = place.Apply(corner.position);
  }
  list.Draw(mesh, worldSpace ? Affine{} : node().worldTransform(), sprite, material);
}

}  // namespace df
