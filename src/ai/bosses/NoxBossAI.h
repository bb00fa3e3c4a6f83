#pragma once

#include <vector>

#include "ai/bosses/BossAI.h"

namespace df {

class Node;

/// Chases the player, trailing poison and throwing flasks that leave clouds. Its mask makes it tough; led
/// through its own clouds it loses the mask, and from then on takes double damage and poisons itself.
class NoxBossAI : public BossAI {
 public:
  explicit NoxBossAI(EnemyUnit& unit);

  void Begin() override;
  void HandleEvent(const std::string& eventName) override;
  void HandleDie() override;
  void SetBarrierPowered(bool powered) override { _barrierPowered = powered; }
  void Clear() override;

 private:
  static constexpr int kFullMask = 100;

  void OnActionStart(AIAction action) override;
  void OnAction(AIAction action) override;
  void OnActionEnd(AIAction action) override;
  void PutMaskOn();
  void CreatePoison();
  void OnArrowComplete(Vec2 point);
  void Leave(const char* templateName, const Vec3& position, const char* sound);
  void Tick();
  bool hasShield() const { return _gasMaskHp > 0; }

  const float _attackInterval;
  int _gasMaskHp = kFullMask;
  bool _barrierPowered = false;
  /// The flasks thrown in this attack.
  int _flag = 0;
  std::vector<Handle<Node>> _poisons;
};

}  // namespace df
