#pragma once

#include "ai/bosses/BossAI.h"
#include "ai/bosses/Dash.h"

namespace df {

/// Chases the player and dashes when it gets close with a clear line; a chase that runs out ends in a fan of
/// shots. It also serves ordinary enemies, which wait until they notice the player.
class ECMBossAI : public BossAI {
 public:
  explicit ECMBossAI(EnemyUnit& unit);

  void Begin() override;
  void HandleEvent(const std::string& eventName) override;
  void HandleDie() override;

 private:
  void OnActionStart(AIAction action) override;
  void OnAction(AIAction action) override;
  void OnActionEnd(AIAction action) override;
  void Chase();
  void OnRushEnd();

  const float _rushReadyRange;
  const float _angryTime;
  const std::string _rushSound;
  Dash _dash;
};

}  // namespace df
