/*
 * Runs a clock over a set of tracks and hands them the span of time that a frame covers. The
 * tracks are built from the markup on first need, by Play or by a query for the duration, and are
 * dropped when a run stops. UpdateAll leads to Advance, which moves the clock, evaluates the
 * tracks in order and ends the run at the duration. A run that ends by itself leaves the clock at
 * the end, while Stop puts it back to 0.
 */
#include "engine/timeline/Director.h"

#include "engine/animation/ActiveList.h"
#include "engine/base/Time.h"
#include "engine/timeline/TimelineTrack.h"

namespace df {

// The markup is kept as written: its bindings can only be resolved for a copy that is in the scene.
template <>
inline constexpr FieldType field_detail::kType<TimelineMarkup>{
    typeid(TimelineMarkup), [](void*, std::string_view, Node*) { throw Error("expected a child element"); },
    [](void* value, const XmlElement& element, Node*) {
      static_cast<TimelineMarkup*>(value)->element = std::make_shared<XmlElement>(element);
    },
    [](void* to, const void* from, const CopyMap&) {
      *static_cast<TimelineMarkup*>(to) = *static_cast<const TimelineMarkup*>(from);
    },
    [](const void*, XmlElement&) {}};

Director::Director() = default;
Director::~Director() = default;

void Director::Describe(Fields& fields) {
  fields("playOnEnable", playOnEnable);
  fields("length", _length);
  fields("tracks", _markup);
  fields.Operation("Play", &Director::Play);
  fields.Operation("Pause", &Director::Pause);
  fields.Operation("Resume", &Director::Resume);
  fields.Operation("Stop", &Director::Stop);
}

void Director::OnEnable() {
  Service<ActiveList<Director>>().Add(*this);
  if (playOnEnable) Play();
}

void Director::OnDisable() {
  Stop();
}

void Director::Play() {
  BuildTracks();
  // After a run that ended by itself the clock still stands at the end, so it starts over; an
  // earlier time set while stopped is kept.
  if (_state == State::Stopped && _time >= duration()) SetTime(0);
  _state = State::Playing;
}

void Director::Pause() {
  if (_state == State::Playing) _state = State::Paused;
}

void Director::Resume() {
  if (_state == State::Paused) _state = State::Playing;
}

void Director::Stop() {
  SetTime(0);
  StopTracks();
}

void Director::SetTime(double time) {
  _time = time > 0 ? time : 0;
  _evaluatedAtTime = false;
}

double Director::duration() {
  BuildTracks();
  if (_length > 0) return _length;
  double end = 0;
  for (const auto& track : _tracks) end = std::max(end, track->end());
  return end;
}

void Director::BuildTracks() {
  if (!_tracks.empty() || !_markup.element) return;
  // Filled aside and moved in when whole, so a track that throws while loading leaves the list
  // empty.
  std::vector<std::shared_ptr<TimelineTrack>> tracks;
  for (const auto& element : _markup.element->children) {
    tracks.emplace_back(Service<TrackKinds>().Create(element))->Load(element, *this);
  }
  _tracks = std::move(tracks);
}

void Director::StopTracks() {
  // The state changes before the tracks are told, so an OnStop that calls Stop again returns here.
  if (std::exchange(_state, State::Stopped) == State::Stopped) return;
  for (const auto& track : std::exchange(_tracks, {})) Guard("Stop", [&] { track->OnStop(); });
}

void Director::UpdateAll() {
  Service<ActiveList<Director>>().Run("Advance", &Director::Advance);
}

void Director::Advance() {
  if (_state != State::Playing) return;
  const double end = duration();
  // The first frame after a start or a jump shows that very moment, and what begins exactly there.
  const bool moves = std::exchange(_evaluatedAtTime, true);
  // Tracks take events later than `previous` and up to `time`, so a value just below the clock
  // lets an event at exactly 0 fire on the first frame.
  const double previous = moves ? _time : std::nextafter(_time, -1.0);
  const double time = _time = std::min(_time + (moves ? Time::delta() : 0), end);

  // A copy, since a track may stop the director or start it anew.
  const auto tracks = _tracks;
  for (const auto& track : tracks) {
    Guard("Advance", [&] { track->Evaluate(previous, time); });
    if (_tracks != tracks) return;
  }
  // Reads the state and clock again, since a track may have paused the director or jumped back
  // during the loop.
  if (_state == State::Playing && _time >= end) StopTracks();
}

}  // namespace df
