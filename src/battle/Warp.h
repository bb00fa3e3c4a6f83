#pragma once

#include "engine/scene/Component.h"

namespace df {

/// A gate out of a stage. Its "Portal" trigger lies inside the open look, so a closed gate leads nowhere.
class Warp : public Component {
 public:
  enum class WarpCondition { StageClear, Progress };

  void Describe(Fields& fields) override;

  /// A gate whose condition does not hold yet stays closed until it is set again.
  void Set(bool on);
  bool isOn() const { return _isOn; }

  Handle<Node> warpOn;
  Handle<Node> warpOff;
  /// It leads to `targetStage` rather than to the next stage.
  bool hasTarget = false;
  int targetStage = 0;
  /// Open from the start of its stage.
  bool alwaysOn = false;
  /// False makes it invisible while closed.
  bool showHideWarp = true;
  bool hasCondition = false;
  WarpCondition condition = WarpCondition::StageClear;
  int conditionValue = 0;

 private:
  bool IsUnlocked() const;

  bool _isOn = false;
};

}  // namespace df
