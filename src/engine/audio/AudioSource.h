#pragma once

#include <optional>

#include "engine/audio/Audio.h"
#include "engine/scene/Component.h"

namespace df {

/// A sound player on a node: one clip that can be started, looped and stopped, and ends when the node is
/// switched off.
class AudioSource : public Component {
 public:
  const AudioClip* clip = nullptr;
  float volume = 1;
  bool loop = false;

  void Play();
  void Stop();
  bool isPlaying() const { return Audio::IsPlaying(_voice); }
  /// Seconds into the clip. It stays at the clip's length once that has played out, and is 0 when stopped.
  float time() const;

  void Describe(Fields& fields) override;
  void OnDisable() override { Stop(); }

 private:
  Audio::VoiceId _voice = 0;
  std::optional<double> _startedAt;
};

}  // namespace df
