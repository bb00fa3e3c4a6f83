#pragma once

#include <algorithm>

#include "engine/base/Time.h"

namespace df {

/// Shares real time out into the game's sixty frames a second, whatever rate the display has.
class FramePacer {
 public:
  /// A slow machine catches up this many frames between two pictures; the rest of a stall is forgotten.
  static constexpr int kMostFramesAtOnce = 4;

  /// How many frames to step now that `seconds` more have passed.
  int FramesDue(double seconds) {
    _owed = std::min<double>(_owed + seconds * Time::kFramesPerSecond, kMostFramesAtOnce);
    const int due = static_cast<int>(_owed);
    _owed -= due;
    return due;
  }

  double secondsUntilNext() const { return (1 - _owed) / Time::kFramesPerSecond; }

 private:
  double _owed = 0;
};

}  // namespace df
