#pragma once

#include "ai/BaseAI.h"

namespace df {

/// Marches straight at the player, and strikes with the hitbox that its animation opens.
class TankerAI : public BaseAI {
 public:
  explicit TankerAI(EnemyUnit& unit);
  void Begin() override;
  void HandleEvent(const std::string& eventName) override;

 protected:
  void OnActionStart(AIAction action) override;
  void OnAction(AIAction action) override;
  void OnActionEnd(AIAction action) override;

 private:
  /// It strikes from closer than this.
  float _detectRange;
};

}  // namespace df
