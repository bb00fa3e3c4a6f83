#pragma once

#include "battle/cutscene/MixedTrack.h"

namespace df {

/// Names the dialogue that a clip opens.
struct DialogPayload {
  int dialogID = 0;

  void Describe(Fields& fields) { fields("dialogID", dialogID); }
};

using DialogData = ClipData<DialogPayload>;

/// Opens each dialogue once, and holds the timeline until it has been read.
class DialogMixer {
 public:
  void Mix(TimelineTrack& track, std::span<const MixerInput<DialogData>> inputs);

 private:
  std::vector<int> _played;
};

/// Plays dialogues on the DialogPanel it is bound to.
class DialogTrack : public MixedTrack<DialogData, DialogMixer> {};

}  // namespace df
