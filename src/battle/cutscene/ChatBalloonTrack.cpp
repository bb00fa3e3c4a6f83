#include "battle/cutscene/ChatBalloonTrack.h"

#include "battle/cutscene/CutSceneBalloon.h"

namespace df {

void ChatBalloonPayload::Describe(Fields& fields) {
  fields("text", text);
  fields("color", color);
  fields("duration", duration);
}

void ChatBalloonMixer::Mix(TimelineTrack& track, std::span<const MixerInput<ChatBalloonData>> inputs) {
  auto* balloon = track.bound<CutSceneBalloon>();
  if (!balloon) return;

  // Weights add up to 1, so at most one clip is above a half.
  const auto leading = std::ranges::find_if(inputs, [](const auto& input) { return input.weight > 0.5f; });
  if (leading == inputs.end() || leading->clip.data.text.empty()) return balloon->Hide();
  const ChatBalloonPayload& line = leading->clip.data;
  balloon->Show("", line.text, line.duration,
                line.color.WithAlpha(line.color.a * 2 * (leading->weight - 0.5f)));
}

}  // namespace df
