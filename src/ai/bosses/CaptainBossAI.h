#pragma once

#include "ai/bosses/BossAI.h"

namespace df {

/// Chases the player. Up close it lunges three times; otherwise it fires, rifle and grenades in turn.
class CaptainBossAI : public BossAI {
 public:
  explicit CaptainBossAI(EnemyUnit& unit);

  void Begin() override;
  void HandleEvent(const std::string& eventName) override;

 private:
  void OnActionStart(AIAction action) override;
  void OnAction(AIAction action) override;
  void OnActionEnd(AIAction action) override;
  void Chase();
  void Shoot();
  void RushReady();
  void OnRushEnd();

  const float _rushReadyRange;
  const float _rushDistance;
  /// The lunges left of the three.
  int _rushCount = 0;
  Vec2 _moveDirection{0};
  float _currentRushDistance = 0;
  bool _parabolaAttack = false;
};

}  // namespace df
