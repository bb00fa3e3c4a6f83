#pragma once

#include "ai/BaseAI.h"

namespace df {

class WarningArea;

/// Marks a line through the player, then charges along it until it meets a wall.
class KeepRushAI : public BaseAI {
 public:
  using BaseAI::BaseAI;
  void HandleTargetSelected() override;
  void HandleDie() override;

 protected:
  void OnActionStart(AIAction action) override;
  void OnAction(AIAction action) override;
  void OnActionFixed(AIAction action) override;
  void OnActionEnd(AIAction action) override;

 private:
  void WindUp();
  Vec2 FindGoal() const;

  /// Its length is the multiple of the walking speed.
  Vec2 _moveDirection{0};
  Vec2 _goalPosition{0};
  Handle<WarningArea> _warningArea;
};

}  // namespace df
