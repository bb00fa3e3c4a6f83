#pragma once

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace df {

/// Joins the colliders on and below its node into one thing that each physics step pushes out of solids. Its
/// node hears of all their contacts. Move it like any other node.
class Body : public Component {
 public:
  /// Units per second, applied in each physics step. Contacts do not change it.
  Vec2 velocity{0};
  /// Physics never moves it; other bodies give way to it as to a wall.
  bool frozen = false;
  /// It reports solid contacts but neither pushes nor is pushed, as suits a projectile.
  bool kinematic = false;

  /// Goes to a world position at once, keeping its depth.
  void MovePosition(Vec2 position);

  void Describe(Fields& fields) override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace df
