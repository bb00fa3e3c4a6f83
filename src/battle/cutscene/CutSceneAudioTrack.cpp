/*
 * Plays a cue's sound, and its music if it names any, on the first pass that reaches its clip.
 */
#include "battle/cutscene/CutSceneAudioTrack.h"

#include "core/utility/Delay.h"
#include "data/save/GameManager.h"
#include "engine/audio/Audio.h"

namespace df {
namespace {

constexpr float kMusicFadeTime = 2;
constexpr float kMusicMuteTime = 0.01f;

void FadeInMusic(std::string_view name) {
  Audio::PlayMusic(name);
  Audio::SetCategoryVolume(AudioCategory::BGM, 0);
  Audio::FadeInCategory(AudioCategory::BGM, kMusicFadeTime);
  Utility::WorkTimer(kMusicMuteTime, [] {
    // The music setting is read when the timer fires, not when the cue does.
    Audio::SetCategoryVolume(AudioCategory::BGM, GameManager::Get().settings.bgmOn ? 1 : 0);
  });
}

}  // namespace

void CutSceneAudioPayload::Describe(Fields& fields) {
  fields("FX", FX);
  fields("BGM", BGM);
}

void CutSceneAudioMixer::Mix(TimelineTrack&, std::span<const MixerInput<CutSceneAudioData>> inputs) {
  for (const auto& input : inputs) {
    // A fired clip ends the whole pass: with A before B and both on, B is reached once A's weight
    // is 0.
    if (std::exchange(input.clip.done, true)) return;
    const CutSceneAudioPayload& cue = input.clip.data;
    Audio::Play(cue.FX);
    if (!cue.BGM.empty()) FadeInMusic(cue.BGM);
  }
}

}  // namespace df
