/*
 * Works out a goal in each physics step, glides or jumps to it, and lays the shake on top. The
 * setters mostly record what is wanted, and `FixedUpdate` carries it out. `_position` holds the
 * glide without the shake, while `_originPosition` supplies the axes that are not followed.
 */
#include "core/camera/FollowCamera.h"

#include "engine/base/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/Fields.h"
#include "engine/tween/Tweens.h"

namespace df {
namespace {

constexpr float kSnapDistance = 0.01f;
constexpr float kShakeLegTime = 0.03f;

// Covers a share of the remaining distance per step: from 0 to 10 with power 3 and a delta of
// 0.02, the first step reaches 0.6. Such steps shrink without arriving, so the last 0.01 is
// jumped.
float Glide(float value, float goal, float power) {
  return std::abs(value - goal) > kSnapDistance ? Lerp(value, goal, Time::delta() * power) : goal;
}

}  // namespace

void FollowCamera::Describe(Fields& fields) {
  fields("camera", camera);
  fields("target", target);
  fields("followX", followX);
  fields("followY", followY);
  fields("offset", offset);
  fields("boundX", boundX);
  fields("boundY", boundY);
  fields("minBounds", minBounds);
  fields("maxBounds", maxBounds);
  fields("smoothFollow", smoothFollow);
  fields("smoothPower", smoothPower);
  fields("sizeSmoothPower", sizeSmoothPower);
  fields("orthographicSize", orthographicSize);
}

void FollowCamera::Awake() {
  // Until `SetPosition` is called, an axis that is not followed holds the starting place.
  _originPosition = _position = node().position();
}

void FollowCamera::SetTarget(Node* followed, bool force) {
  target = followed;
  followX = followY = true;
  if (force && followed) _position = followed->position();
  smoothFollow = !force;
}

void FollowCamera::SetPosition(Vec2 pos, bool force) {
  _originPosition = pos;
  followX = followY = false;
  smoothFollow = !force;
}

void FollowCamera::SetSize(float size, bool force) {
  orthographicSize = size;
  if (force) camera->orthographicSize = size;
}

void FollowCamera::ForceUpdate() {
  if (!target) return;
  _position = GetGoalPosition();
  node().SetPosition(_position);
}

Tween FollowCamera::Shake(float force, bool x, bool y, int time) {
  // Ends the earlier shake first, or two sequences would write `_shakePosition` at once.
  _shakeSequence.Kill();
  _shakeSequence = Tweens::Sequence(*this);
  const Vec2 swing(x ? force : 0, y ? force : 0);
  for (int i = 0; i < time; ++i) {
    // With a force of 10 the legs go to 10, -5 and 0. Each round takes 0.09 seconds and ends at
    // rest.
    for (const Vec2& goal : {swing, -swing / 2.f, Vec2(0)}) {
      _shakeSequence.Append(Tweens::Field(*this, _shakePosition, goal, kShakeLegTime));
    }
  }
  return _shakeSequence;
}

Vec2 FollowCamera::GetGoalPosition() const {
  const Vec2 followed = target->worldPosition();
  Vec2 goal(followX ? followed.x : _originPosition.x, followY ? followed.y : _originPosition.y);
  // Not std::clamp: on a map smaller than the view the bounds cross.
  if (boundX) goal.x = std::min(std::max(goal.x, minBounds.x), maxBounds.x);
  // The upper bound is applied last and wins when they cross: with a minimum of 100 and a maximum
  // of 60, the result is 60.
  if (boundY) goal.y = std::min(std::max(goal.y, minBounds.y), maxBounds.y);
  return goal + offset;
}

void FollowCamera::FixedUpdate() {
  if (!target) return;
  const Vec2 goal = GetGoalPosition();
  if (smoothFollow)
    _position = {Glide(_position.x, goal.x, smoothPower), Glide(_position.y, goal.y, smoothPower)};
  // The shake is added only to the node. Stored in `_position`, it would feed into the next glide.
  node().SetPosition((smoothFollow ? _position : goal) + _shakePosition);
  camera->orthographicSize = Glide(camera->orthographicSize, orthographicSize, sizeSmoothPower);
}

}  // namespace df
