/*
 * Keeps the book of voices, music and category volumes, and passes it on to a device if there is
 * one. Whether something plays, and how far it has got, is worked out from the unscaled clock and
 * the clip lengths, so the answers do not depend on the device. Sounds start at once, while music
 * is merely noted and begins in Update, which also brings the volumes up to date.
 */
#include "engine/audio/Audio.h"

#include <array>

#include "engine/Engine.h"
#include "engine/audio/AudioDevice.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"

namespace df::Audio {
namespace {

constexpr int kVoiceCount = 32;
constexpr int kMaxCopiesOfOneSound = 4;
/// Copies that start closer together than this are heard as one sound, only louder.
constexpr double kMinRepeatInterval = 0.04;
/// Music that is asked to go on from about where it already is plays on undisturbed.
constexpr float kSamePositionTolerance = 0.05f;

// The place in the mixer's array is the channel number. The volume is the caller's own, before the
// category's is applied.
struct Voice {
  VoiceId id = 0;
  const AudioClip* clip = nullptr;
  float volume = 1;
  bool loop = false;
  double startedAt = 0;

  double age() const { return Time::unscaledNow() - startedAt; }
  bool playing() const { return clip && (loop || age() < clip->length); }
};

struct Music {
  const AudioClip* clip = nullptr;
  float volume = 1;
  float startTime = 0;
  // On the unscaled clock; until then the piece is current but silent.
  double setsInAt = 0;
  bool sounding = false;
};

struct Category {
  float volume = 1;
  double fadeStartedAt = 0;
  float fadeSeconds = 0;
};

struct Mixer {
  // Must stay ahead of the device, whose initializer reads it.
  bool headless = Engine::options().headless;
  std::unique_ptr<AudioDevice> device = headless ? nullptr : AudioDevice::Open(kVoiceCount);
  std::array<Voice, kVoiceCount> voices;
  VoiceId lastVoiceId = 0;
  Music music;
  std::map<AudioCategory, Category> categories;
  History history;

  int ChannelOf(const Voice& voice) const { return static_cast<int>(&voice - voices.data()); }
};

Mixer& mixer() {
  return Service<Mixer>();
}

const AudioClip* FindOrWarn(std::string_view name) {
  if (name.empty()) return nullptr;
  const AudioClip* clip = AudioClip::Find(name);
  // The insertion succeeds once per name, which keeps a sound asked for in each frame from
  // flooding the log.
  if (!clip && history().unknownNames.emplace(name).second)
    Log::Warning("There is no audio clip \"{}\"", name);
  return clip;
}

float AudibleVolumeOf(const Voice& voice) {
  return voice.volume * GetAudibleVolume(voice.clip->category);
}

/// The voice that a new copy of `clip` takes over; null when that copy is not worth playing.
Voice* ChooseVoice(const AudioClip& clip) {
  auto& voices = mixer().voices;
  Voice* oldestCopy = nullptr;
  int copies = 0;
  for (Voice& voice : voices) {
    if (voice.clip != &clip || voice.loop) continue;
    // Refuses the new copy even if a very short clip has already ended.
    if (voice.age() < kMinRepeatInterval) return nullptr;
    if (!voice.playing()) continue;
    ++copies;
    // Ids count up, so the smaller one is older.
    if (!oldestCopy || voice.id < oldestCopy->id) oldestCopy = &voice;
  }
  if (copies >= kMaxCopiesOfOneSound) return oldestCopy;
  // The least is taken: free voices come first, then the oldest one-shot, and a looping voice when
  // all the others loop as well.
  const auto worth = [](const Voice& voice) { return std::tuple(voice.playing(), voice.loop, voice.id); };
  return &*std::ranges::min_element(voices, {}, worth);
}

VoiceId Start(std::string_view name, float volume, bool loop) {
  Mixer& state = mixer();
  // Noted before the lookup, so unknown and refused sounds are listed too.
  if (state.headless && !name.empty()) state.history.sounds.emplace_back(name);
  const AudioClip* clip = FindOrWarn(name);
  Voice* voice = clip ? ChooseVoice(*clip) : nullptr;
  if (!voice) return 0;
  *voice = {++state.lastVoiceId, clip, volume, loop, Time::unscaledNow()};
  // A voice that is taken over has a new id by now, so the holder of the old one can no longer
  // stop or find it.
  if (state.device) state.device->PlaySound(state.ChannelOf(*voice), *clip, AudibleVolumeOf(*voice), loop);
  return voice->id;
}

Voice* FindPlaying(VoiceId id) {
  auto& voices = mixer().voices;
  const auto found = std::ranges::find(voices, id, &Voice::id);
  // Free voices have id 0, so asking for 0 may find one; it does not count as playing and gives
  // null.
  return found != voices.end() && found->playing() ? &*found : nullptr;
}

void StopMusic() {
  mixer().music = {};
  if (mixer().device) mixer().device->StopMusic();
}

}  // namespace

VoiceId Play(std::string_view name, float volume) {
  return Start(name, volume, false);
}

VoiceId PlayLooping(std::string_view name, float volume) {
  return Start(name, volume, true);
}

bool IsPlaying(VoiceId voice) {
  return FindPlaying(voice) != nullptr;
}

void Stop(VoiceId voice) {
  Voice* playing = FindPlaying(voice);
  if (!playing) return;
  *playing = {};
  // The channel follows from the voice's address, so it is still known after the voice was
  // cleared.
  if (mixer().device) mixer().device->StopSound(mixer().ChannelOf(*playing));
}

float GetClipLength(std::string_view name) {
  const AudioClip* clip = FindOrWarn(name);
  return clip ? clip->length : 0;
}

void PlayMusic(std::string_view name, float volume, float delay, float startTime) {
  if (mixer().headless) history().music.emplace_back(name);
  Music& music = mixer().music;
  const AudioClip* clip = FindOrWarn(name);
  // At 12.03 seconds, asking for the same piece from 12 changes just its volume; asking for it
  // from 0 starts it anew.
  if (clip == music.clip && delay <= 0 && std::abs(startTime - musicPosition()) < kSamePositionTolerance) {
    music.volume = volume;
    return;
  }
  StopMusic();
  // The device hears of it in Update. A negative delay or start counts as 0.
  music = {clip, volume, std::max(0.f, startTime), Time::unscaledNow() + std::max(0.f, delay)};
}

std::string_view currentMusic() {
  const AudioClip* clip = mixer().music.clip;
  return clip ? clip->name : std::string_view();
}

float musicPosition() {
  const Music& music = mixer().music;
  if (!music.clip) return 0;
  const double played = std::max(0.0, Time::unscaledNow() - music.setsInAt);
  // A piece of 60 seconds entered at 50 is at 15 after 25 seconds, as 75 wraps round. Before it
  // sets in, the position stays at the start time.
  return static_cast<float>(std::fmod(music.startTime + played, music.clip->length));
}

void StopAll() {
  for (const Voice& voice : mixer().voices) Stop(voice.id);
  StopMusic();
}

void SetCategoryVolume(AudioCategory category, float volume) {
  mixer().categories[category].volume = Clamp01(volume);
}

float GetCategoryVolume(AudioCategory category) {
  return mixer().categories[category].volume;
}

void FadeInCategory(AudioCategory category, float seconds) {
  Category& faded = mixer().categories[category];
  // Calling this during a fade begins again from silence.
  faded.fadeStartedAt = Time::unscaledNow();
  faded.fadeSeconds = seconds;
}

float GetAudibleVolume(AudioCategory category) {
  const auto& [volume, fadeStartedAt, fadeSeconds] = mixer().categories[category];
  const auto elapsed = static_cast<float>(Time::unscaledNow() - fadeStartedAt);
  // With volume 0.8 and a fade of 2 seconds, 0.5 seconds in gives 0.2. A fade of 0 seconds never
  // reaches the division.
  return elapsed < fadeSeconds ? volume * elapsed / fadeSeconds : volume;
}

History& history() {
  return mixer().history;
}

// Music sets in here rather than when it is asked for, so that a volume or fade set in the same frame is
// heard from its first sample.
void Update() {
  Mixer& state = mixer();
  if (!state.device) return;
  // Repeated in each frame so that sounds already playing follow fades and changed category
  // volumes.
  for (const Voice& voice : state.voices) {
    if (voice.playing()) state.device->SetSoundVolume(state.ChannelOf(voice), AudibleVolumeOf(voice));
  }
  Music& music = state.music;
  if (!music.clip) return;
  state.device->SetMusicVolume(music.volume * GetAudibleVolume(AudioCategory::BGM));
  if (!music.sounding && Time::unscaledNow() >= music.setsInAt) {
    music.sounding = true;
    // If the frame comes later than the set-in time, the piece is entered that much further in, in
    // step with the clock.
    state.device->PlayMusic(*music.clip, musicPosition());
  }
}

}  // namespace df::Audio
