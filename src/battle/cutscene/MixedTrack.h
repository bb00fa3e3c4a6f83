#pragma once

#include <vector>

#include "engine/timeline/TimelineTrack.h"

namespace df {

/// What one clip of a cutscene's track holds. The payload's fields are written on the <Clip> itself.
template <class Payload>
struct ClipData {
  Payload data;
  /// For a mixer that acts on each clip only once.
  bool done = false;

  void Describe(Fields& fields) { data.Describe(fields); }
};

/// A clip that takes part in this frame.
template <class Data>
struct MixerInput {
  Data& clip;
  float weight;
};

/// A track that hands the clips now playing, in the order written, to a mixer of its own.
template <class Data, class Mixer>
class MixedTrack : public PayloadTrack<Data> {
 protected:
  void Mix(double /*time*/) override {
    std::vector<MixerInput<Data>> inputs;
    for (std::size_t index = 0; index < this->clips().size(); ++index) {
      if (const float weight = this->clips()[index].weight; weight > 0)
        inputs.push_back({this->payload(index), weight});
    }
    _mixer.Mix(*this, inputs);
  }

 private:
  Mixer _mixer;
};

}  // namespace df
