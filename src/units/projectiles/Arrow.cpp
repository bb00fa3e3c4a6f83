/*
 * Sets up a projectile and brings it to its end. The setters return the arrow so that calls can be
 * chained, and the direction they leave behind is what the flight code reads through heading().
 * Die stops the movement and hits, then either leaves the arrow stuck for a while or fades it out
 * and destroys its node. A stuck arrow passes through Die a second time when its timer runs out.
 */
#include "units/projectiles/Arrow.h"

#include "battle/Scene_Game.h"
#include "core/Constants.h"
#include "core/effects/TimedRemoval.h"
#include "core/placement/Followers.h"
#include "core/utility/Geometry.h"
#include "core/utility/Layers.h"
#include "engine/audio/Audio.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Fields.h"
#include "engine/tween/Tweens.h"
#include "units/GameUnit.h"

namespace df {
namespace {

constexpr float kStuckTime = 3;
constexpr float kFadeTime = 0.12f;

}  // namespace

void Arrow::Describe(Fields& fields) {
  fields("spriteRenderer", spriteRenderer);
  fields("shadow", shadow);
  fields("rigidbody", rigidbody);
  fields("halfSprite", halfSprite);
  fields("collider", collider);
  fields("particleSystem", particleSystem);
  fields("targetEffect", targetEffect);
  fields("accel", accel);
  fields("accelSpeed", accelSpeed);
  fields("accelTimer", accelTimer);
}

void Arrow::Awake() {
  if (!collider) collider = node().Get<Collider>();
}

Vec2 Arrow::position() const {
  return node().position();
}

Arrow& Arrow::SetPosition(Vec2 position) {
  // Depth follows from y, so it is worked out again with every move.
  node().SetPosition(Vec3(position, Scene_Game::GetZ(position.y)));
  return *this;
}

Arrow& Arrow::SetScale(float x, float y) {
  node().SetScale(Vec2(x, y));
  return *this;
}

Arrow& Arrow::SetSprite(const Sprite* sprite) {
  return With(spriteRenderer->sprite, sprite);
}

Arrow& Arrow::SetTeam(int newTeam) {
  Utility::SetLayer(node(), newTeam == Constants::Team::Player ? "Arrow" : "EnemyArrow", true);
  return With(team, newTeam);
}

Arrow& Arrow::From(GameUnit* unit) {
  return With(from, unit);
}

Arrow& Arrow::To(GameUnit* unit) {
  return With(_target, unit);
}

Arrow& Arrow::DirectionTo(Vec2 point) {
  _direction = Utility::GetArrowVector(position(), point);
  FaceAlong(_direction);
  return *this;
}

Arrow& Arrow::GoalTo(Vec2 point) {
  _goalPos = point;
  // A bullet also turns its picture and remembers that it has a goal; other types just store the
  // goal and the direction.
  if (_type == Type::Bullet) return DirectionTo(point).With(_bulletGoalTo, true);
  return With(_direction, Utility::GetArrowVector(position(), point));
}

Arrow& Arrow::SetAngleOffset(float angle) {
  // Stored as the difference between the turned unit vector and the direction, so that their sum
  // is the turned vector. For (1, 0) and 180 degrees it is (-2, 0), and heading() gives (-1, 0).
  _directionOffset = DirectionOf(AngleOf(_direction) + angle) - _direction;
  FaceAlong(heading());
  return *this;
}

void Arrow::FaceAlong(Vec2 direction) {
  // Turns the picture alone, so the arrow's own node keeps its axes.
  spriteRenderer->node().SetRotation(Utility::GetAngle(direction));
}

void Arrow::ShowEffect() {
  if (!targetEffect.empty()) Scene_Game::Instance->ShowEffect(node().worldPosition(), targetEffect);
}

void Arrow::Die(bool destroy) {
  // Checks the fade and not `_live`, because a stuck arrow is no longer live but still has to
  // fade.
  if (_fading) return;
  _live = false;
  if (collider) collider->SetEnabled(false);
  if (rigidbody) rigidbody->velocity = Vec2(0);
  if (_type == Type::Parabola) Audio::Play(GetHitSound());
  !destroy&& halfSprite ? Stick() : FadeAway();
}

void Arrow::Stick() {
  _destroyTimer = kStuckTime;
  if (auto* spin = node().GetInChildren<AutoRotate>()) spin->SetEnabled(false);
  if (particleSystem) particleSystem->Stop();
  SetSprite(halfSprite);
  Complete();
}

void Arrow::FadeAway() {
  // Set before the callback runs, so that a Die called from there returns at once.
  _fading = true;
  Complete();
  if (particleSystem) {
    Node& trail = particleSystem->node();
    // The trail moves up to the arrow's parent, or it would vanish together with the node.
    trail.SetParent(node().parent(), true);
    trail.Add<ParticleDestroy>().Bye();
  }
  if (shadow) shadow->SetEnabled(false);
  Tweens::Fade(*spriteRenderer, 0, kFadeTime).OnComplete(Owned([this] { node().Destroy(); }));
}

void Arrow::Complete() {
  // The callback is taken out before it is called, so an arrow that sticks and fades later reports
  // once, when it sticks.
  std::exchange(_completeCallback, nullptr)(node().position(), _id);
}

}  // namespace df
