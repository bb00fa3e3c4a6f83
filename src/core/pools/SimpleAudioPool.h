#pragma once

#include <deque>

#include "engine/audio/AudioSource.h"

namespace df {

/// A pooled sound player, which goes back to the pool when its clip has ended.
class SimpleAudioSource : public Component {
 public:
  /// The one on its own node when not set.
  Handle<AudioSource> audioSource;
  const AudioClip* audioClip = nullptr;

  void Set(const AudioClip* clip);
  void Play(bool loop);
  /// With `destroy` it also goes back to the pool.
  void Stop(bool destroy);

  void Describe(Fields& fields) override;
  void Update() override;

 private:
  AudioSource& player();
};

/// Lends out sound players.
class SimpleAudioPool : public Component {
 public:
  static inline Handle<SimpleAudioPool> Instance;

  Handle<Node> sourceTemplate;

  void Init(int poolCount);
  SimpleAudioSource& Rent();
  void Return(SimpleAudioSource& source);

  void Describe(Fields& fields) override;
  void Awake() override { Instance = this; }

 private:
  SimpleAudioSource& Create(bool addToPool);

  std::deque<Handle<SimpleAudioSource>> _pool;
};

}  // namespace df
