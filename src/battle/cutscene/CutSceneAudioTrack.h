#pragma once

#include "battle/cutscene/MixedTrack.h"

namespace df {

/// A sound and a piece of music; either may be empty.
struct CutSceneAudioPayload {
  std::string FX;
  std::string BGM;

  void Describe(Fields& fields);
};

using CutSceneAudioData = ClipData<CutSceneAudioPayload>;

/// Fires each cue once. A cue waits while an earlier one that it overlaps is still on.
struct CutSceneAudioMixer {
  static void Mix(TimelineTrack& track, std::span<const MixerInput<CutSceneAudioData>> inputs);
};

/// Starts sounds and music in a cutscene. It needs no binding.
class CutSceneAudioTrack : public MixedTrack<CutSceneAudioData, CutSceneAudioMixer> {};

}  // namespace df
