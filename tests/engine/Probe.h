/*
 * Gives scene tests a component whose life cycle can be watched and interfered with. The callbacks
 * all pass through Note, which adds a line such as "a.Awake" to one trace shared by all probes and
 * then runs the probe's hook. Tests read the trace with TakeTrace, which also empties it, so each
 * check covers what happened since the last.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Service.h"
#include "engine/scene/Fields.h"

namespace df {

/// A component with one field of each kind, which writes its life cycle into a shared trace.
class Probe : public Component {
 public:
  enum class Mood { Calm, Angry };

  struct Entry {
    int weight = 0;
    Handle<Node> node;

    void Describe(Fields& fields) {
      fields("weight", weight);
      fields("node", node);
    }
  };

  struct Trace {
    std::vector<std::string> lines;
  };

  float speed = 1;
  Mood mood = Mood::Calm;
  Handle<Probe> partner;
  std::vector<Handle<Node>> nodes;
  std::vector<Entry> entries;
  Event<> onPoke;
  // Set from test code and not listed in Describe. It runs inside the life cycle call, so it may
  // change the scene or throw from there.
  std::function<void(std::string_view step)> hook;

  static std::vector<std::string> TakeTrace() { return std::exchange(Service<Trace>().lines, {}); }

  void SetSpeed(float value) { speed = value; }
  void Befriend(Probe& other) { partner = &other; }

  // The names given here are the ones markup uses, as in partner="y". The two operations are
  // registered by name in the same way.
  void Describe(Fields& fields) override {
    fields("speed", speed);
    fields("mood", mood);
    fields("partner", partner);
    fields("nodes", nodes);
    fields("entries", entries);
    fields("onPoke", onPoke);
    fields.Operation("SetSpeed", &Probe::SetSpeed);
    fields.Operation("Befriend", &Probe::Befriend);
  }

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(std::string_view step) {
    // Written before the hook runs, so a step whose hook throws still appears in the trace.
    Service<Trace>().lines.push_back(fmt::format("{}.{}", node().name, step));
    if (hook) hook(step);
  }
};

}  // namespace df
