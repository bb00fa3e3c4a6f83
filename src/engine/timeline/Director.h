#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Component.h"

namespace df {

class TimelineTrack;
struct XmlElement;

/// A director's <tracks> as written, shared by all copies of its template.
struct TimelineMarkup {
  std::shared_ptr<const XmlElement> element;
};

/// Plays the timeline written in its <tracks>, on scaled time; docs/animation.md has the format.
class Director : public Component {
 public:
  enum class State { Stopped, Playing, Paused };

  Director();
  ~Director() override;

  bool playOnEnable = false;

  /// Starts with newly built tracks, or goes on when paused. Faulty tracks are a ContentError.
  void Play();
  void Pause();
  void Resume();
  /// Goes back to time 0. What the tracks have posed stays as it is.
  void Stop();

  State state() const { return _state; }
  /// Seconds. At the end the director stops by itself, and the time stays at `duration`.
  double time() const { return _time; }
  /// Jumps, passing over the clips in between.
  void SetTime(double time);
  /// The `length` given in the template, or else the end of the last clip or key.
  double duration();

  void Describe(Fields& fields) override;
  void OnEnable() override;
  void OnDisable() override;

  /// The engine's step for all enabled directors.
  static void UpdateAll();

 private:
  void BuildTracks();
  void Advance();
  void StopTracks();

  TimelineMarkup _markup;
  float _length = 0;
  std::vector<std::shared_ptr<TimelineTrack>> _tracks;
  State _state = State::Stopped;
  double _time = 0;
  bool _evaluatedAtTime = false;
};

}  // namespace df
