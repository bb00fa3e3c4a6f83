/*
 * Moves projectiles from launch to landing. Shoot resets the flight state and hands over to
 * Launch, which prepares what the type needs: a list of wall points for a bullet, an arc for a
 * lob, a start direction for a homing arrow. Tick then makes one step per frame by type and ends
 * the arrow once it is out of range. A ricochet calls Shoot again on the same arrow, so whatever
 * Shoot and Launch set up has to hold for a second flight too.
 */
#include "battle/Map.h"
#include "battle/Scene_Game.h"
#include "core/Colors.h"
#include "core/utility/Geometry.h"
#include "engine/audio/Audio.h"
#include "engine/base/Time.h"
#include "engine/physics/Physics.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "screens/story/DialogPanel.h"
#include "units/EnemyUnit.h"
#include "units/player/PlayerUnit.h"
#include "units/projectiles/Arrow.h"

namespace df {
namespace {

/// For this long after its launch a homing arrow may graze a wall.
constexpr float kIgnoreWallTime = 0.1f;
/// A lob rises to this share of its length.
constexpr float kLobHeight = 1.f / 3;
constexpr float kShortestLob = 0.001f;

/// Shots fly on behind a dialogue, which scripts some of its own.
bool IsFrozen(const Scene_Game& game) {
  return game.paused() && !(game.dialogPanel && game.dialogPanel->isActiveAndEnabled());
}

Vec2 GetHomingPoint(const GameUnit& target) {
  return dynamic_cast<const PlayerUnit*>(&target) ? Vec2(target.GetTargetPos()) : target.GetCenter();
}

}  // namespace

void Arrow::Shoot() {
  _live = true;
  _ignoreWallTimer = kIgnoreWallTime;
  _originSpriteY = spriteRenderer->node().position().y;
  // A ricochet therefore gets the full range again.
  _movedDistance = 0;
  Audio::Play(_shootSound);

  const Map* map = Scene_Game::Instance->currentMap;
  // Lobs pass over walls. Other shots that start inside one end here: a homing arrow fades with
  // its effect, a bullet may stick.
  const bool inWall = !_ignoreWall && _type != Type::Parabola && map && map->IsWall(position());
  if (!inWall) return Launch();
  Die(_type == Type::Homing);
  if (_type == Type::Homing) ShowEffect();
}

void Arrow::Launch() {
  if (_type == Type::Bullet && !_ignoreWall) {
    TraceWallPath();
    if (_movePath.empty()) Die(false);
  } else if (_type == Type::Parabola) {
    _goalDistance = glm::distance(position(), _goalPos);
    // An angle offset turns the goal along with the flight, which would otherwise never reach it.
    if (_directionOffset != Vec2(0)) _goalPos = position() + Normalized(heading()) * _goalDistance;
    _beforePos = spriteRenderer->node().worldPosition();
    // Off during the flight, so that a lob passes over whatever is below; Land turns it on again.
    if (collider) collider->SetEnabled(false);
    UpdateParabola();
  } else if (_type == Type::Homing) {
    // UpdateHoming steers by `_direction` alone, so the angle offset is worked into it here.
    _direction = heading();
  }
}

bool Arrow::PassesThrough(const Node& wall) const {
  return _wallPiercing && wall.name == "Wall_Field";
}

// Traces the whole route at launch, so a wall that appears or goes later doesn't change it. With 2
// ricochets it casts up to three rays; the bullet bounces at the first two points and ends at the
// third. The first wall in the list of hits counts, which relies on the hits coming nearest first.
void Arrow::TraceWallPath() {
  const auto isWall = [this](const RaycastHit& hit) {
    return hit.collider->node().IsOnLayer("Wall") && !PassesThrough(hit.collider->node());
  };
  _movePath.clear();
  Vec2 direction = heading();
  Vec2 origin = position();
  for (int ray = 0; ray <= _remainWallRicochet; ++ray) {
    // Not limited to the nearest hits: the rest of a large volley would hide the wall.
    const auto hits = Physics::RaycastAll(origin, direction);
    const auto wall = std::ranges::find_if(hits, isWall);
    if (wall == hits.end()) return;
    _movePath.push_back(wall->point);
    direction = glm::reflect(direction, wall->normal);
    // Starts a little off the wall, or the next ray could meet the same wall again.
    origin = wall->point + direction;
  }
}

void Arrow::Tick() {
  if (IsFrozen(*Scene_Game::Instance)) return;
  const float delta = Time::delta();
  if (!_live) {
    // A stuck arrow does nothing but wait for its fade. The wait stands still while the game is
    // frozen.
    if (_destroyTimer > 0 && (_destroyTimer -= delta) <= 0) Die(true);
    return;
  }

  if (accel && (accelTimer -= delta) <= 0) _speed += accelSpeed;
  switch (_type) {
    case Type::Homing:
      UpdateHoming();
      break;
    case Type::Parabola:
      Advance(heading());
      UpdateParabola();
      break;
    case Type::Bullet:
      _ignoreWall ? FlyStraight() : FollowWallPath();
      break;
  }
  // A bullet that has just stuck is no longer live; without that check Die(true) would fade it at
  // once.
  if (_live && IsOutOfRange()) Die(true);
  _ignoreWallTimer -= delta;
}

bool Arrow::IsOutOfRange() const {
  // The distance still adds up during a chase, so an arrow that loses its target beyond the limit
  // ends on that tick.
  const bool chasing = _type == Type::Homing && _target && _target->live;
  return !chasing && _maxDistance > 0 && _movedDistance >= _maxDistance;
}

float Arrow::stepLength() const {
  return _speed * Time::delta();
}

void Arrow::Advance(Vec2 direction) {
  const Vec2 step = direction * stepLength();
  SetPosition(position() + step);
  _movedDistance += glm::length(step);
}

void Arrow::FlyStraight() {
  Advance(heading());
  // Ends within one step of the goal, as a longer step would jump past it. At speed 400 and 0.02
  // seconds a step is 8.
  if (_bulletGoalTo && glm::distance(position(), _goalPos) <= glm::length(heading()) * stepLength())
    Die(false);
}

void Arrow::FollowWallPath() {
  if (_movePath.empty()) return Die(false);
  const Vec2 wall = _movePath.front();
  Advance(Utility::GetArrowVector(position(), wall));
  if (glm::distance(position(), wall) > stepLength()) return;

  _movePath.erase(_movePath.begin());
  // Snaps to the traced point, so that the next leg starts where its ray was meant to and errors
  // don't add up.
  SetPosition(wall);
  ShowEffect();
  if (_movePath.empty()) return Die(false);
  Audio::Play(GetHitSound());
  FaceAlong(_movePath.front() - wall);
}

void Arrow::UpdateParabola() {
  // Keeps the divisions by the peak and the goal distance below from meeting zero.
  if (_goalDistance < kShortestLob) return Land();
  const float remaining = glm::distance(position(), _goalPos);
  const float peak = _goalDistance * kLobHeight;
  // The share of the whole arc that is behind it; a raised launch begins part of the way up.
  const float launch = std::abs(_startOffsetY) <= peak ? std::asin(_startOffsetY / peak) / kPi : 0;
  const float arc = LerpUnclamped(launch, 1.f, 1 - remaining / _goalDistance);

  Node& picture = spriteRenderer->node();
  picture.SetPosition(Vec2(0, peak * std::sin(arc * kPi) + _originSpriteY));
  if (shadow) {
    // At the peak the shadow has half its size and half its opacity; at the ground, three quarters
    // and full.
    const float fromPeak = std::abs(arc - 0.5f);
    shadow->node().SetScale(std::min((fromPeak + 1) / 2, 1.f));
    shadow->color = Colors::Alpha(0.5f + fromPeak);
  }
  const Vec2 shown = picture.worldPosition();
  // Without movement there would be no direction to face.
  if (_parabolaRotate && shown != _beforePos) FaceAlong(shown - _beforePos);
  _beforePos = shown;

  if (remaining <= glm::length(heading()) * stepLength()) Land();
}

void Arrow::UpdateHoming() {
  // Another shooter's arrow doesn't look for a new target.
  if (_target && !_target->live && IsFromPlayer())
    _target = Scene_Game::Instance->FindNearestTarget(node().position());
  if (_target) {
    // Left shorter than a unit vector, which slows it in a tight turn.
    const Vec2 wanted = Utility::GetArrowVector(position(), GetHomingPoint(*_target));
    // At 0.02 seconds and a rotate speed of 2, it closes 4% of the gap per frame.
    _direction = Lerp(_direction, wanted, Time::delta() * _homingRotateSpeed);
  }
  FaceAlong(_direction);
  Advance(_direction);
}

void Arrow::OnCollisionStay(const Collision& contact) {
  CheckHomingToWall(*contact.collider);
}

void Arrow::CheckHomingToWall(const Collider& other) {
  if (_type != Type::Homing || !_live || _ignoreWallTimer > 0) return;
  // Walls are told by their name here, while TraceWallPath goes by the layer.
  if (!other.node().name.starts_with("Wall") || PassesThrough(other.node())) return;
  Die(true);
  ShowEffect();
}

}  // namespace df
