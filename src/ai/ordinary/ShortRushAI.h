#pragma once

#include "ai/BaseAI.h"

namespace df {

/// Chases the player, winds up when he is near, and dashes a fixed distance at where he stood.
class ShortRushAI : public BaseAI {
 public:
  explicit ShortRushAI(EnemyUnit& unit);
  void Begin() override;
  void HandleEvent(const std::string& eventName) override;
  void HandleTargetSelected() override;

 protected:
  void OnActionStart(AIAction action) override;
  void OnAction(AIAction action) override;
  void OnActionEnd(AIAction action) override;

 private:
  void Chase();
  void WindUp();
  void Dash();
  void OnRushEnd();

  float _rushReadyRange;
  float _rushDistance;
  float _rushSpeed;
  std::string _rushSound;
  float _afterRushRandomIdleTime;
  /// The velocity of the dash.
  Vec2 _moveDirection{0};
  float _currentRushDistance = 0;
};

}  // namespace df
