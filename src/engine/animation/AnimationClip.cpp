/*
 * Reads the <Track> and <Event> children of an element into sorted lists and samples them by time.
 * Tracks of the same node and property share a Channel, whose curves are blended by their `at`; a
 * channel refers to its property by index in a list that other clips may share. Sampling relies on
 * what reading ensures: every curve has a key, keys and events are in order of time, and no two
 * curves of a channel have the same `at`.
 */
#include "engine/animation/AnimationClip.h"

namespace df {
namespace {

std::size_t FindOrAdd(std::vector<AnimatedProperty>& properties, AnimatedProperty wanted) {
  for (std::size_t i = 0; i < properties.size(); ++i) {
    if (properties[i].nodePath == wanted.nodePath && properties[i].name == wanted.name) return i;
  }
  // Adding at the end keeps the indices that earlier channels already hold.
  properties.push_back(std::move(wanted));
  return properties.size() - 1;
}

ClipEvent ReadEvent(const XmlElement& element) {
  element.AllowOnly({"time", "call"});
  const float time = element.Require<float>("time");
  // Written as a negation so that a NaN is refused too.
  if (!(time >= 0)) throw ContentError(element.where, "an event cannot come before time 0");
  return {time, element.Require("call"), element.where};
}

}  // namespace

Curve::Curve(const XmlElement& track, const AnimatedProperty& property)
    : ease(track.Get("ease", Ease::Smooth)), at(track.Get("at", 0.f)) {
  const std::string text = track.Require("keys");
  Blaming(track.where, "keys", [&] {
    for (const auto key : Split(text, ",")) {
      const auto colon = key.find(':');
      if (colon == std::string_view::npos) throw Error("expected \"time: value\", found \"{}\"", key);
      const float time = FromText<float>(key.substr(0, colon));
      // Equal times are allowed and make a jump: with "0: 1, 1: 5, 1: 0" the value rises towards 5
      // and is 0 from time 1 on.
      if (!keys.empty() && time < keys.back().time)
        throw Error("\"{}\" comes before the key ahead of it", key);
      keys.push_back({time, property.ParseValue(Trim(key.substr(colon + 1)))});
    }
    if (keys.empty()) throw Error("expected at least one key");
  });
}

AnimatedValue Curve::Sample(float time) const {
  // Finds the first key later than `time`, so the two key times used below always differ and the
  // division is never by zero.
  const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
  if (next == keys.begin()) return next->value;
  const Key& last = *std::prev(next);
  if (next == keys.end()) return last.value;
  return Interpolate(last.value, next->value, Eased(ease, (time - last.time) / (next->time - last.time)));
}

AnimatedValue Channel::Sample(float time, float blend) const {
  const auto above = std::ranges::upper_bound(curves, blend, {}, &Curve::at);
  if (above == curves.begin()) return above->Sample(time);
  const Curve& below = *std::prev(above);
  if (above == curves.end()) return below.Sample(time);
  // With curves at 0 and 1, a blend of 0.25 takes three quarters of the lower and one quarter of
  // the upper, if the property glides. Otherwise the lower one shows until the blend reaches 1.
  return Interpolate(below.Sample(time), above->Sample(time), (blend - below.at) / (above->at - below.at));
}

Event<> ClipEvent::Bind(Node& node) const {
  Event<> event;
  Blaming(where, "call", [&] { field_detail::ParseBindings(event, call, &node); });
  return event;
}

void ClipEvent::Fire(Node& node) const {
  Guarded("animation event", [&] { Bind(node)(); });
}

AnimationClip::AnimationClip(const XmlElement& element, std::vector<AnimatedProperty>& properties) {
  for (const auto& child : element.children) {
    if (child.name == "Track") {
      AddTrack(child, properties);
    } else if (child.name == "Event") {
      events.push_back(ReadEvent(child));
    } else {
      throw ContentError(child.where, "expected <Track> or <Event>, found <{}>", child.name);
    }
  }
  // Events of the same time keep their order in the file.
  std::ranges::stable_sort(events, {}, &ClipEvent::time);
}

void AnimationClip::AddTrack(const XmlElement& track, std::vector<AnimatedProperty>& properties) {
  track.AllowOnly({"node", "property", "ease", "at", "keys"});
  const std::size_t property = FindOrAdd(properties, AnimatedProperty(track));
  const auto found = std::ranges::find(channels, property, &Channel::property);
  auto& curves = (found == channels.end() ? channels.emplace_back(Channel{property, {}}) : *found).curves;

  Curve curve(track, properties[property]);
  const auto place = std::ranges::lower_bound(curves, curve.at, {}, &Curve::at);
  // `at` is 0 when left out, so a second track for the same property needs an `at` of its own.
  if (place != curves.end() && place->at == curve.at) {
    throw ContentError(track.where, "\"{}\" of this node is keyed twice", properties[property].name);
  }
  curves.insert(place, std::move(curve));
}

float AnimationClip::end() const {
  float end = events.empty() ? 0 : events.back().time;
  for (const auto& channel : channels) {
    for (const auto& curve : channel.curves) end = std::max(end, curve.keys.back().time);
  }
  return end;
}

}  // namespace df
