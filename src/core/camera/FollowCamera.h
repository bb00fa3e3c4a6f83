#pragma once

#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"

namespace df {

class Camera;

/// Moves the battle camera in the physics step: it follows a target or holds a point, within bounds, and
/// zooms and shakes. Without a target it does nothing at all.
class FollowCamera : public Component {
 public:
  Handle<Camera> camera;
  Handle<Node> target;
  /// An axis that is not followed holds the point given to SetPosition.
  bool followX = true;
  bool followY = true;
  /// Added after the bounds have been applied.
  Vec2 offset;
  bool boundX = false;
  bool boundY = false;
  Vec2 minBounds;
  Vec2 maxBounds;
  /// Glides to the goal instead of jumping.
  bool smoothFollow = true;
  float smoothPower = 3;
  float sizeSmoothPower = 2;
  /// The zoom that the camera glides to.
  float orthographicSize = 180;

  /// With `force` these three jump instead of gliding.
  void SetTarget(Node* followed, bool force);
  void SetPosition(Vec2 pos, bool force);
  void SetSize(float size, bool force);
  void SetOffset(Vec2 value) { offset = value; }
  /// Jumps to the goal now.
  void ForceUpdate();
  /// Where it heads: the followed point within the bounds, and the offset added. Needs a target.
  Vec2 GetGoalPosition() const;
  /// How far the running shake has swung the camera.
  Vec2 shake() const { return _shakePosition; }
  /// Swings out by `force` and back, `time` times, along the chosen axes.
  Tween Shake(float force, bool x, bool y, int time);

  void Describe(Fields& fields) override;
  void Awake() override;
  void FixedUpdate() override;

 private:
  Vec2 _position;
  Vec2 _originPosition;
  Vec2 _shakePosition;
  Tween _shakeSequence;
};

}  // namespace df
