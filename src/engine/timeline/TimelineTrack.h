#pragma once

#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/base/Service.h"
#include "engine/scene/Fields.h"

namespace df {

class Director;

/// One stretch of a track.
struct TimelineClip {
  double start = 0;
  double length = 0;
  /// Whether the clip also counts in the gap before it, or after it.
  bool holdBefore = false, holdAfter = false;
  /// Now: 0 outside the clip, 1 inside, and between while it overlaps its neighbour.
  float weight = 0;

  double end() const { return start + length; }
};

/// One row of a Director's timeline. Every director builds its own tracks, anew after each stop.
///
/// A kind of track is a subclass, registered with TrackKinds and written as an element of that name.
class TimelineTrack {
 public:
  virtual ~TimelineTrack() = default;

  /// Reads the element: `node` or `sceneNode` names the bound node, and each <Clip> has `start` and `length`.
  virtual void Load(const XmlElement& element, Director& director);
  /// When its last clip ends.
  virtual double end() const;
  /// Weighs the clips for this moment and mixes. A clip that lay wholly since `previous` still counts once.
  virtual void Evaluate(double previous, double time);
  /// The timeline was stopped or has ended.
  virtual void OnStop() {}

  Director& director() const { return *_director; }
  /// Null without a binding, or when the node is gone.
  Node* boundNode() const { return _bound; }
  /// Null also when the bound node has no T.
  template <class T>
  T* bound() const {
    return _bound ? _bound->Get<T>() : nullptr;
  }
  /// In the order written.
  std::span<const TimelineClip> clips() const { return _clips; }

 protected:
  /// Takes what a <Clip> holds besides its timing, which by default must be nothing.
  virtual void LoadClip(const XmlElement& rest);
  /// Acts on the clips' weights, once in every frame in which the timeline plays.
  virtual void Mix(double /*time*/) {}
  void Bind(const XmlElement& element, Director& director);

 private:
  float WeightAt(const TimelineClip& clip, double time) const;

  Director* _director = nullptr;
  Handle<Node> _bound;
  std::vector<TimelineClip> _clips;
};

/// A track whose clips each carry a `Payload`, a struct with a Describe whose fields are written on the
/// <Clip>.
template <class Payload>
class PayloadTrack : public TimelineTrack {
 public:
  /// The payload of `clips()[index]`.
  Payload& payload(std::size_t index) { return _payloads.at(index); }

 protected:
  void LoadClip(const XmlElement& rest) override { Fields(_payloads.emplace_back()).Load(rest, boundNode()); }

 private:
  std::vector<Payload> _payloads;
};

/// The service that knows kinds of track by name: `Service<TrackKinds>().Add<DialogTrack>()`.
class TrackKinds {
 public:
  /// Starts with the engine's own: AnimationTrack, ActivationTrack and ControlTrack.
  TrackKinds();

  template <class... Tracks>
  void Add() {
    (Add(typeid(Tracks), []() -> std::unique_ptr<TimelineTrack> { return std::make_unique<Tracks>(); }), ...);
  }

  /// An unknown kind is a ContentError.
  std::unique_ptr<TimelineTrack> Create(const XmlElement& element) const;

 private:
  using Factory = std::unique_ptr<TimelineTrack> (*)();
  void Add(const std::type_info& type, Factory factory);

  std::map<std::string, Factory> _factories;
};

}  // namespace df
