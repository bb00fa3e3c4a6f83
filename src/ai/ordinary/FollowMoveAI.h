#pragma once

#include "ai/BaseAI.h"

namespace df {

/// Walks after the player for good. What hurts is the trap on its body.
class FollowMoveAI : public BaseAI {
 public:
  using BaseAI::BaseAI;
  void Begin() override;
  void HandleTargetSelected() override;

 protected:
  void OnAction(AIAction action) override;
  void OnActionEnd(AIAction action) override;
};

/// A follower inside a NoxBarrier, which poisons itself while a cloud powers that.
class PoisonDroneAI : public FollowMoveAI {
 public:
  using FollowMoveAI::FollowMoveAI;
  void Begin() override;
  void SetBarrierPowered(bool powered) override { _barrierPowered = powered; }
  void Clear() override;

 private:
  void Tick();

  bool _barrierPowered = false;
};

}  // namespace df
