#pragma once

#include "ai/BaseAI.h"

namespace df {

/// Wanders in straight lines and pays the player no heed.
class RandomMoveAI : public BaseAI {
 public:
  using BaseAI::BaseAI;
  void Begin() override;

 protected:
  void OnActionStart(AIAction action) override;
  void OnAction(AIAction action) override;
  void OnActionEnd(AIAction action) override;

 private:
  void PickDirection();

  Vec2 _moveDirection{0};
};

}  // namespace df
