#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "units/damage/DamageInfo.h"

namespace df {

class InstancePool;
class SpriteRenderer;

/// One damage number: it pops up, rises, fades and removes itself.
class Damage : public Component {
 public:
  /// What MakeNumber shows in place of a digit.
  enum Sign { kMiss = -1, kCritical = -2, kCriticalBadge = -3, kBlock = -4 };

  void Describe(Fields& fields) override;

  /// Each of these three fills the popup and starts it.
  void Set(Vec2 position, const DamageInfo& record, bool enemyTarget);
  void SetMiss(Vec2 position, bool enemyTarget) { SetSign(kMiss, position, enemyTarget); }
  void SetBlock(Vec2 position, bool enemyTarget) { SetSign(kBlock, position, enemyTarget); }
  /// Stacks it on another popup. Null when there is none.
  Damage* Chain(Damage* parent);
  void MakeNumber(float x, float y, int number, bool enemyTarget, const DamageInfo& record);
  void SetColor(Color color);
  void DestroySelf();
  /// Gives its pictures back to the pool.
  void CleanUp();
  /// How high its pictures reach in the world, at their largest and with what is left of the rise.
  float Top() const;
  /// The first of the stack that it belongs to.
  const Damage& Root() const;

  Handle<InstancePool> numberPool;
  bool isCritical = false;
  DamageInfo damageInfo;

 private:
  void SetSign(Sign sign, Vec2 position, bool enemyTarget);
  void Init(Vec2 position);
  void Animate();
  void SetAlpha(float alpha);

  std::vector<Handle<SpriteRenderer>> _numbers;
  Tween _sequence;
  Handle<Damage> _parent;
  /// The share of its rise behind it.
  float _risen = 0;
};

}  // namespace df
