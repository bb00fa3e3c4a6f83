#pragma once

namespace df {

/// For a component that follows the clips of the ControlTrack that is bound to its node.
class TimeControl {
 public:
  virtual ~TimeControl() = default;

  /// In every frame of a clip, with the seconds since the clip's start.
  virtual void SetTime(double time) = 0;
  virtual void OnClipStart() = 0;
  virtual void OnClipStop() = 0;
};

}  // namespace df
