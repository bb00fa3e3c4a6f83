#include "battle/cutscene/ChatBalloonTrack.h"

#include <algorithm>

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

  // Any clip above half weight speaks, the last one winning; only those clips lend the balloon opacity.
  const ChatBalloonPayload* speaking = nullptr;
  float alpha = 0;
  for (const auto& input : inputs) {
    if (input.weight > 0.5f) speaking = &input.clip.data;
    alpha += input.clip.data.color.a * 2 * (std::max(0.5f, input.weight) - 0.5f);
  }
  if (!speaking || speaking->text.empty()) return balloon->Hide();
  balloon->Show("", speaking->text, speaking->duration, speaking->color.WithAlpha(alpha));
}

}  // namespace df
