#pragma once

#include "engine/base/Math.h"
#include "engine/render/Screen.h"
#include "engine/scene/Component.h"

namespace df {

/// Looks straight at the world from its node's position, turned by its node's rotation. Scale and depth play
/// no role.
class Camera : public Component {
 public:
  /// Half the height of what it shows, in world units.
  float orthographicSize = 180;
  Color backgroundColor{0, 0, 0};
  int priority = 0;

  /// The one that draws: of the enabled cameras with the highest priority, the one enabled last. May be null.
  static Camera* Main();

  int pixelWidth() const { return static_cast<int>(Screen::size().x); }
  int pixelHeight() const { return static_cast<int>(Screen::size().y); }

  Affine WorldToScreen() const;
  Vec2 WorldToScreenPoint(Vec2 point) const { return WorldToScreen().Apply(point); }
  Vec2 ScreenToWorldPoint(Vec2 point) const { return WorldToScreen().Inverse().Apply(point); }

  void Describe(Fields& fields) override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace df
