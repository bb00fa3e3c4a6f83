/*
 * Plays clips through SDL_mixer on numbered channels, plus one piece of music. Sounds are loaded
 * at their first use and kept until the device goes, whereas music is loaded anew for each start.
 */
#include "engine/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/base/Log.h"

namespace df {
namespace {

constexpr int kSampleRate = 44100;
constexpr int kBufferSamples = 1024;
constexpr int kForever = -1;
/// Entering a piece in mid-note would click.
constexpr int kMidPieceFadeMilliseconds = 60;

int MixerVolume(float volume) {
  // A volume of 0.5 becomes half of MIX_MAX_VOLUME.
  return RoundToInt(Clamp01(volume) * MIX_MAX_VOLUME);
}

void ReportUnplayable(const AudioClip& clip) {
  Log::Error("{}: {}", clip.file.string(), SDL_GetError());
}

}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::Open(int channelCount) {
  const bool initialized = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (!initialized || Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, 2, kBufferSamples) != 0) {
    Log::Info("Playing without sound: {}", SDL_GetError());
    // Comes after the log line, which needs SDL's error text.
    if (initialized) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(channelCount);
  return std::make_unique<AudioDevice>();
}

AudioDevice::~AudioDevice() {
  // Music and sounds must be freed while the mixer is still open.
  _music.reset();
  _sounds.clear();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::PlaySound(int channel, const AudioClip& clip, float volume, bool loop) {
  const auto [entry, isNew] = _sounds.try_emplace(&clip);
  auto& sound = entry->second;
  // A failed load leaves an empty entry, so it is reported once and not tried again.
  if (isNew) {
    sound.reset(Mix_LoadWAV(clip.file.c_str()), Mix_FreeChunk);
    if (!sound) ReportUnplayable(clip);
  }
  // Halted first, or the old sound would briefly be heard at the new volume.
  StopSound(channel);
  SetSoundVolume(channel, volume);
  if (sound) Mix_PlayChannel(channel, sound.get(), loop ? kForever : 0);
}

void AudioDevice::SetSoundVolume(int channel, float volume) {
  Mix_Volume(channel, MixerVolume(volume));
}

void AudioDevice::StopSound(int channel) {
  Mix_HaltChannel(channel);
}

void AudioDevice::PlayMusic(const AudioClip& clip, float position) {
  _music.reset(Mix_LoadMUS(clip.file.c_str()), Mix_FreeMusic);
  const int fade = position > 0 ? kMidPieceFadeMilliseconds : 0;
  if (!_music || Mix_FadeInMusicPos(_music.get(), kForever, fade, position) != 0) ReportUnplayable(clip);
}

void AudioDevice::SetMusicVolume(float volume) {
  Mix_VolumeMusic(MixerVolume(volume));
}

void AudioDevice::StopMusic() {
  // Mix_FreeMusic, the deleter, also halts the piece if it is playing.
  _music.reset();
}

}  // namespace df
