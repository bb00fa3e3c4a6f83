#pragma once

#include "engine/animation/AnimationClip.h"
#include "engine/timeline/TimelineTrack.h"

namespace df {

/// Keys and events like those of an animator's state, on the timeline's clock. Its nodes are looked for at
/// and below the bound one, or the director's without a binding.
class AnimationTrack : public TimelineTrack {
 public:
  void Load(const XmlElement& element, Director& director) override;
  double end() const override { return _clip.end(); }
  void Evaluate(double previous, double time) override;

 private:
  Handle<Node> _root;
  std::vector<AnimatedProperty> _properties;
  std::vector<BoundProperty> _targets;
  AnimationClip _clip;
};

/// Keeps the bound node active during its clips, and inactive outside them.
class ActivationTrack : public TimelineTrack {
 protected:
  void Mix(double time) override;
};

/// Activates the bound node for each clip, and tells the TimeControl components on it the clip's time.
class ControlTrack : public TimelineTrack {
 public:
  void OnStop() override { ChangeClip(nullptr); }

 protected:
  void Mix(double time) override;

 private:
  void ChangeClip(const TimelineClip* clip);
  template <class Call>
  void TellControls(Call call) const;

  const TimelineClip* _current = nullptr;
};

}  // namespace df
