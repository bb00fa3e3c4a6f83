#pragma once

#include "ai/BaseAI.h"

namespace df {

/// Stands still, and shields the enemies that it arrived with until it, or any other pylon, falls.
class PylonAI : public BaseAI {
 public:
  using BaseAI::BaseAI;
  void Begin() override;
  void HandleDie() override;

 private:
  void ShieldFellows();
};

}  // namespace df
