/*
 * Plays sounds through a stock of reusable players. A caller rents a source, sets its clip and
 * plays it; the source then watches its own playback and returns itself through the pool's static
 * Instance. Looping sounds stay out until someone calls Stop(true).
 */
#include "core/pools/SimpleAudioPool.h"

#include "engine/scene/Fields.h"
#include "engine/templates/Templates.h"

namespace df {

void SimpleAudioSource::Describe(Fields& fields) {
  fields("audioSource", audioSource);
  fields("audioClip", audioClip);
}

AudioSource& SimpleAudioSource::player() {
  if (!audioSource) audioSource = &node().Require<AudioSource>();
  return *audioSource;
}

void SimpleAudioSource::Set(const AudioClip* clip) {
  // Both get the same clip, because Update compares the player's time with the length of
  // audioClip.
  player().clip = audioClip = clip;
}

void SimpleAudioSource::Play(bool loop) {
  player().loop = loop;
  player().Play();
}

void SimpleAudioSource::Stop(bool destroy) {
  player().Stop();
  if (destroy) SimpleAudioPool::Instance->Return(*this);
}

void SimpleAudioSource::Update() {
  if (audioClip && !player().loop && player().time() >= audioClip->length) Stop(true);
}

void SimpleAudioPool::Describe(Fields& fields) {
  fields("sourceTemplate", sourceTemplate);
}

void SimpleAudioPool::Init(int poolCount) {
  Log::Info("SimpleAudioPool: Init({})", poolCount);
  for (int i = 0; i < poolCount; ++i) Create(true);
}

SimpleAudioSource& SimpleAudioPool::Create(bool addToPool) {
  Node& copy = Instantiate(sourceTemplate, &node());
  // Copies are switched on whatever the state of the template.
  copy.SetActive(true);
  auto& source = copy.Require<SimpleAudioSource>();
  if (addToPool) _pool.emplace_back(&source);
  return source;
}

SimpleAudioSource& SimpleAudioPool::Rent() {
  // Drops sources that were destroyed while idle, so that the front one can be dereferenced below.
  std::erase(_pool, nullptr);
  if (_pool.empty()) return Create(false);
  SimpleAudioSource& source = *_pool.front();
  _pool.pop_front();
  source.node().SetActive(true);
  return source;
}

void SimpleAudioPool::Return(SimpleAudioSource& source) {
  source.node().SetActive(false);
  _pool.emplace_back(&source);
}

}  // namespace df
