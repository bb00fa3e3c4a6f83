#pragma once

#include <map>
#include <memory>

#include "engine/audio/AudioClip.h"

struct Mix_Chunk;
struct _Mix_Music;  // NOLINT(bugprone-reserved-identifier): SDL_mixer's own name for Mix_Music

namespace df {

/// The sound card. It plays what it is told on numbered channels; Audio makes every decision.
class AudioDevice {
 public:
  /// Null when the machine has none.
  static std::unique_ptr<AudioDevice> Open(int channelCount);
  ~AudioDevice();

  void PlaySound(int channel, const AudioClip& clip, float volume, bool loop);
  void SetSoundVolume(int channel, float volume);
  void StopSound(int channel);

  void PlayMusic(const AudioClip& clip, float position);
  void SetMusicVolume(float volume);
  void StopMusic();

 private:
  std::map<const AudioClip*, std::shared_ptr<Mix_Chunk>> _sounds;
  std::shared_ptr<_Mix_Music> _music;
};

}  // namespace df
