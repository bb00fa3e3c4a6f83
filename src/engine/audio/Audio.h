#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

/// Plays sounds and music by name. It keeps time on the unscaled clock and answers the same without a sound
/// device. An unknown name plays nothing and is warned about once.
namespace df::Audio {

/// One playing of a sound; 0 is none.
using VoiceId = std::uint64_t;

/// Gives 0 for the empty name, and when the same sound has only just started.
VoiceId Play(std::string_view name, float volume = 1);
/// Repeats the sound until it is stopped.
VoiceId PlayLooping(std::string_view name, float volume = 1);
bool IsPlaying(VoiceId voice);
void Stop(VoiceId voice);
/// In seconds; 0 for an unknown name.
float GetClipLength(std::string_view name);

/// Replaces the music by a looping piece that sets in `delay` seconds from now, `startTime` seconds into it.
/// The empty name is silence.
void PlayMusic(std::string_view name, float volume = 1, float delay = 0, float startTime = 0);
/// Empty when none is playing.
std::string_view currentMusic();
/// Seconds into the current piece.
float musicPosition();
void StopAll();

void SetCategoryVolume(AudioCategory category, float volume);
float GetCategoryVolume(AudioCategory category);
/// Raises the category from silence. The fade multiplies its volume, which may change meanwhile.
void FadeInCategory(AudioCategory category, float seconds);
/// The category's volume times its fade.
float GetAudibleVolume(AudioCategory category);

/// What was asked for, oldest first. Only a headless Engine keeps the two lists.
struct History {
  std::vector<std::string> sounds;
  std::vector<std::string> music;
  std::set<std::string, std::less<>> unknownNames;
};
History& history();

/// The Engine calls this once a frame.
void Update();

}  // namespace df::Audio
