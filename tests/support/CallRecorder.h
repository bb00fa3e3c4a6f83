/*
 * Gathers named operations and clip callbacks into one list, so that a test can check their order
 * across both sources, and holds the latest clip time beside it.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Fields.h"
#include "engine/timeline/TimeControl.h"

namespace df {

/// Writes down what animation events and control clips tell it.
class CallRecorder : public Component, public TimeControl {
 public:
  std::vector<std::string> calls;
  // Starts below zero, to tell a clip that has set no time from one at its beginning.
  double time = -1;

  // Leaves the list empty, so the next call gives only what came after this one.
  std::vector<std::string> Take() { return std::exchange(calls, {}); }

  void Describe(Fields& fields) override {
    // This one notes the text that the event carries; the other operations note their own fixed
    // names.
    fields.Operation("AnimEvent", &CallRecorder::Note);
    fields.Operation("ShootSkill", &CallRecorder::ShootSkill);
    fields.Operation("SkillEnd", &CallRecorder::SkillEnd);
    fields.Operation("HideCollider", &CallRecorder::HideCollider);
  }
  void SetTime(double clipTime) override { time = clipTime; }
  void OnClipStart() override { Note("start"); }
  void OnClipStop() override { Note("stop"); }

 private:
  void Note(std::string name) { calls.push_back(std::move(name)); }
  void ShootSkill() { Note("ShootSkill"); }
  void SkillEnd() { Note("SkillEnd"); }
  void HideCollider() { Note("HideCollider"); }
};

}  // namespace df
