#pragma once

#include <vector>

#include "engine/animation/AnimatedProperty.h"
#include "engine/tween/Ease.h"

namespace df {

/// The keys of one <Track>. Outside them the nearest key holds.
struct Curve {
  struct Key {
    float time;
    AnimatedValue value;
  };

  Curve(const XmlElement& track, const AnimatedProperty& property);
  AnimatedValue Sample(float time) const;

  std::vector<Key> keys;
  Ease ease;
  /// The value of the blend parameter at which this curve alone shows.
  float at;
};

/// All that one clip does to one property: a curve, or several to blend between.
struct Channel {
  AnimatedValue Sample(float time, float blend) const;

  /// An index into the list of properties that the clip was read with.
  std::size_t property;
  /// By rising `at`.
  std::vector<Curve> curves;
};

/// Calls that a clip makes at one moment, written like an event in a template.
struct ClipEvent {
  /// Resolves the calls from `node`; a ContentError when they do not fit it.
  Event<> Bind(Node& node) const;
  /// Makes the calls, and logs what goes wrong.
  void Fire(Node& node) const;

  float time;
  std::string call;
  SourceLocation where;
};

/// The <Track> and <Event> children of an element.
struct AnimationClip {
  AnimationClip() = default;
  /// Adds to `properties` those that it lacks, so that many clips can share one list and one set of bindings.
  AnimationClip(const XmlElement& element, std::vector<AnimatedProperty>& properties);

  /// The time of the last key or event.
  float end() const;

  std::vector<Channel> channels;
  /// By rising time.
  std::vector<ClipEvent> events;

 private:
  void AddTrack(const XmlElement& track, std::vector<AnimatedProperty>& properties);
};

}  // namespace df
