/*
 * Turns timeline time into effects on nodes: sampled properties and events, activation, and calls
 * to components. AnimationTrack evaluates its keys directly, while the other two act in Mix on
 * clip weights already worked out for the frame.
 */
#include "engine/timeline/StandardTracks.h"

#include "engine/timeline/Director.h"
#include "engine/timeline/TimeControl.h"

namespace df {

void AnimationTrack::Load(const XmlElement& element, Director& director) {
  Bind(element, director);
  _clip = AnimationClip(element, _properties);
  // A binding whose node is not found leaves the root null and the track idle, instead of
  // animating the director's node.
  _root = element.attributes.empty() ? &director.node() : boundNode();
  if (!_root) return;
  for (const auto& property : _properties) _targets.emplace_back(property, *_root);
  for (const auto& event : _clip.events) event.Bind(*_root);
}

void AnimationTrack::Evaluate(double previous, double time) {
  if (!_root) return;
  for (const auto& channel : _clip.channels) {
    _targets[channel.property].Write(channel.Sample(static_cast<float>(time), 0));
  }
  for (const auto& event : _clip.events) {
    // Open below and closed above, so with frames from 0.9 to 1.0 and from 1.0 to 1.1 an event at
    // 1.0 fires once.
    if (event.time > previous && event.time <= time) event.Fire(*_root);
  }
}

void ActivationTrack::Mix(double) {
  if (!boundNode()) return;
  boundNode()->SetActive(
      std::ranges::any_of(clips(), [](const TimelineClip& clip) { return clip.weight > 0; }));
}

template <class Call>
void ControlTrack::TellControls(Call call) const {
  for (int i = 0; boundNode() && i < boundNode()->componentCount(); ++i) {
    if (auto* control = dynamic_cast<TimeControl*>(&boundNode()->component(i))) call(*control);
  }
}

void ControlTrack::Mix(double time) {
  const auto heaviest = std::ranges::max_element(clips(), {}, &TimelineClip::weight);
  const TimelineClip* clip = heaviest != clips().end() && heaviest->weight > 0 ? &*heaviest : nullptr;
  // Without a clip this runs every frame and keeps the node inactive; OnClipStop is not repeated,
  // as `_current` is null by then.
  if (!clip || clip != _current) ChangeClip(clip);
  if (!clip) return;
  // The clamp serves held clips: for one from 2 to 5, time 1 gives 0 and time 7 gives 3.
  TellControls(
      [&](TimeControl& control) { control.SetTime(std::clamp(time - clip->start, 0.0, clip->length)); });
}

// Controls hear of the stop before the node is switched off, and of the start after it is switched
// on.
void ControlTrack::ChangeClip(const TimelineClip* clip) {
  if (std::exchange(_current, clip)) TellControls([](TimeControl& control) { control.OnClipStop(); });
  if (boundNode()) boundNode()->SetActive(clip != nullptr);
  if (clip) TellControls([](TimeControl& control) { control.OnClipStart(); });
}

}  // namespace df
