#pragma once

#include <vector>

#include "data/UnitKinds.h"
#include "engine/scene/Component.h"
#include "units/damage/DamageInfo.h"

namespace df {

class Body;
class GameUnit;
class ParticleSystem;
class SpriteRenderer;
class WorldObject;
struct Sprite;

/// A projectile of anyone's. Take one from the ArrowFactory, set it up, and Shoot it.
///
/// Set the position first, the type before GoalTo, and the direction before SetAngleOffset. The art points
/// towards negative x.
class Arrow : public Component {
 public:
  using Type = ArrowType;
  using CompleteCallback = Callback<void(Vec3 position, const std::string& id)>;

  void Describe(Fields& fields) override;
  void Awake() override;
  void Update() override { Tick(); }
  void OnTriggerStay(Collider& other) override { CheckHomingToWall(other); }
  void OnCollisionStay(const Collision& contact) override;

  Arrow& SetPosition(Vec2 position);
  Arrow& SetScale(float x, float y);
  Arrow& SetSprite(const Sprite* sprite);
  Arrow& SetTeam(int newTeam);
  Arrow& From(GameUnit* unit);
  /// The unit that a homing arrow steers towards.
  Arrow& To(GameUnit* unit);
  Arrow& DirectionTo(Vec2 point);
  Arrow& GoalTo(Vec2 point);
  /// Turns the direction by that many degrees.
  Arrow& SetAngleOffset(float angle);
  Arrow& SetEnemyRicochet(bool on, int count) { return With(_remainEnemyRicochet, on ? count : 0); }
  Arrow& SetWallRicochet(bool on, int count) { return With(_remainWallRicochet, on ? count : 0); }
  Arrow& SetSplash(bool on, float range) { return With(_splash, on).With(_splashRange, range); }
  Arrow& SetSpeed(float speed) { return With(_speed, speed); }
  Arrow& SetType(Type type) { return With(_type, type); }
  Arrow& SetId(std::string id) { return With(_id, std::move(id)); }
  Arrow& SetUniqueId(int id) { return With(_uniqueId, id); }
  Arrow& SetShootSound(std::string name) { return With(_shootSound, std::move(name)); }
  Arrow& SetHitSound(std::string name) { return With(_hitSound, std::move(name)); }
  Arrow& SetObjectAtk(int value) { return With(_objectAtk, value); }
  /// A lob then lands without hitting anything.
  Arrow& SetNoArrowDamage(bool on) { return With(_noArrowDamage, on); }
  Arrow& SetDamageRatio(float ratio) { return With(_damageRatio, ratio); }
  /// The height that a lob is launched from.
  Arrow& SetStartOffsetY(float height) { return With(_startOffsetY, height); }
  /// 0 or less is no limit.
  Arrow& SetMaxDistance(float distance) { return With(_maxDistance, distance); }
  /// With a value above 0 it replaces the shooter's own damage.
  Arrow& SetDamage(DamageInfo damage) { return With(_damage, std::move(damage)); }
  Arrow& SetIgnoreWall(bool on) { return With(_ignoreWall, on); }
  Arrow& SetParabolaRotate(bool on) { return With(_parabolaRotate, on); }
  Arrow& SetCompleteCallback(CompleteCallback callback) {
    return With(_completeCallback, std::move(callback));
  }
  Arrow& SetPiercing(bool on) { return With(_piercing, on); }
  Arrow& SetWallPiercing(bool on) { return With(_wallPiercing, on); }
  Arrow& SetBolt(bool on) { return With(_bolt, on); }

  void Shoot();
  void Tick();
  /// Unless `destroy`, it stays stuck for a while if it has a picture for that.
  void Die(bool destroy);
  void ShowEffect();

  /// For the contact handler of a unit of another team.
  void Hit(GameUnit* target);
  /// Hits the units of other teams whose solid colliders it overlaps.
  void CheckUnitHit();
  void CheckHomingToWall(const Collider& other);
  void ToAnotherTarget(const std::vector<Handle<GameUnit>>& except);

  DamageInfo GetObjectDamage() const;
  bool IsObjectVisited(const WorldObject* object) const;
  void SetObjectVisited(WorldObject* object);

  bool live() const { return _live; }
  Type type() const { return _type; }
  int uniqueId() const { return _uniqueId; }
  float speed() const { return _speed; }
  /// Where it was aimed, the angle offset included.
  Vec2 heading() const { return _direction + _directionOffset; }
  const DamageInfo& GetDamage() const { return _damage; }
  std::string GetHitSound() const { return _hitSound.value_or(""); }

  Handle<SpriteRenderer> spriteRenderer;
  Handle<SpriteRenderer> shadow;
  Handle<Body> rigidbody;
  /// Its picture when it sticks in a wall.
  const Sprite* halfSprite = nullptr;
  Handle<Collider> collider;
  /// The trail.
  Handle<ParticleSystem> particleSystem;
  std::string targetEffect;
  /// After `accelTimer` seconds, the speed grows by `accelSpeed` every frame.
  bool accel = false;
  float accelSpeed = 0;
  float accelTimer = 0;

  Handle<GameUnit> from;
  int team = 0;

 private:
  template <class Field, class Value>
  Arrow& With(Field& field, Value value) {
    field = std::move(value);
    return *this;
  }

  Vec2 position() const;
  float stepLength() const;
  void Advance(Vec2 direction);
  void FaceAlong(Vec2 direction);
  bool PassesThrough(const Node& wall) const;
  void Launch();
  void TraceWallPath();
  void FlyStraight();
  void FollowWallPath();
  void UpdateParabola();
  void Land();
  void UpdateHoming();
  bool IsOutOfRange() const;

  bool IsFromPlayer() const;
  DamageInfo MakeDamage(GameUnit* target) const;
  void HitNeighbours(GameUnit& target, const DamageInfo& damage);
  void Stick();
  void FadeAway();
  void Complete();

  int _uniqueId = 0;
  std::string _id;
  Type _type{};
  bool _live = false;
  Vec2 _direction{0};
  Vec2 _directionOffset{0};
  float _speed = 400;
  float _maxDistance = 350;
  float _movedDistance = 0;
  Vec2 _goalPos{0};

  bool _ignoreWall = false;
  bool _wallPiercing = false;
  bool _bulletGoalTo = false;
  int _remainWallRicochet = 0;
  /// Where a bullet will meet the walls, in flight order.
  std::vector<Vec2> _movePath;

  float _goalDistance = 0;
  float _startOffsetY = 0;
  float _originSpriteY = 0;
  bool _parabolaRotate = false;
  Vec2 _beforePos{0};

  Handle<GameUnit> _target;
  float _homingRotateSpeed = 2;
  float _ignoreWallTimer = 0;

  DamageInfo _damage{.value = -1};
  float _damageRatio = 1;
  int _objectAtk = 0;
  bool _noArrowDamage = false;
  int _remainEnemyRicochet = 0;
  bool _piercing = false;
  bool _bolt = false;
  bool _splash = false;
  float _splashRange = 0;
  std::vector<Handle<GameUnit>> _visited;
  std::vector<ObjectId> _visitedObjects;

  std::string _shootSound;
  std::optional<std::string> _hitSound;
  CompleteCallback _completeCallback;
  float _destroyTimer = 0;
  bool _fading = false;
};

}  // namespace df
