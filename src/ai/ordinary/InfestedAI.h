#pragma once

#include "ai/BaseAI.h"

namespace df {

/// Runs straight at the player and bursts beside him.
class InfestedAI : public BaseAI {
 public:
  using BaseAI::BaseAI;
  void Begin() override;

 protected:
  void OnActionStart(AIAction action) override;
  void OnAction(AIAction action) override;
  void OnActionEnd(AIAction action) override;
};

}  // namespace df
