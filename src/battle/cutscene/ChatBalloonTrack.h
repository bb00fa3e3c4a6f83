#pragma once

#include "battle/cutscene/MixedTrack.h"

namespace df {

/// One thing said in a balloon.
struct ChatBalloonPayload {
  std::string text = "A Subtitle";
  Color color{1, 1, 1};
  float duration = 3;

  void Describe(Fields& fields);
};

using ChatBalloonData = ClipData<ChatBalloonPayload>;

/// Shows the text of the clip that outweighs the others, fading it out and the next in where two overlap.
struct ChatBalloonMixer {
  static void Mix(TimelineTrack& track, std::span<const MixerInput<ChatBalloonData>> inputs);
};

/// Speaks through the CutSceneBalloon it is bound to.
class ChatBalloonTrack : public MixedTrack<ChatBalloonData, ChatBalloonMixer> {};

}  // namespace df
