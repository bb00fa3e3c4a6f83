#pragma once

#include <span>
#include <vector>

#include "ai/bosses/BossAI.h"

namespace df {

/// Stands, and takes turns at aimed shots, falling rocks and a slam across half the floor, each announced on
/// the ground. Its points are map coordinates, so its arena must lie around the origin.
class GolemBossAI : public BossAI {
 public:
  enum class TargetGround { Top, Bottom };

  using BossAI::BossAI;

  void Begin() override;
  void HandleEvent(const std::string& eventName) override;

 private:
  enum class Attack { Shots, Rocks, Slam };

  void OnActionStart(AIAction action) override;
  void OnActionEnd(AIAction action) override;
  void Telegraph();
  void Strike();
  /// The telegraphed points that the row's attack of this number may use.
  std::span<const Vec2> PointsFor(int attack) const;
  void ShootAtPoints();
  void Slam();
  Vec2 BandCenter() const;

  Attack _attackFlag = Attack::Shots;
  std::vector<Vec2> _targetPositions;
  TargetGround _targetGround = TargetGround::Top;
};

}  // namespace df
