#pragma once

#include "ai/BaseAI.h"
#include "units/damage/DamageInfo.h"

namespace df {

/// What the bosses' behaviours share.
class BossAI : public BaseAI {
 public:
  using BaseAI::BaseAI;

 protected:
  /// Plays the body's numbered skill.
  void AnimateSkill(int number) const;
  /// Five volleys, 15 degrees apart, around the line to the target turned by `turn` degrees.
  void ShootFan(float turn, const DamageInfo& record);
  /// Moves the stage's first friendly character there, if it has one.
  static void PlaceCharacter(Vec2 point);
};

}  // namespace df
