#pragma once

#include "ai/bosses/BossAI.h"

namespace df {

/// Stands, and every other two seconds spits fans of shots, each turned a little against the last.
class RabbitBossAI : public BossAI {
 public:
  using BossAI::BossAI;

  void Begin() override;
  void HandleEvent(const std::string& eventName) override;

 private:
  void OnActionStart(AIAction action) override;
  void OnActionEnd(AIAction action) override;

  bool _shootFlag = false;
};

}  // namespace df
