#pragma once

#include <string>
#include <vector>

#include "core/scene/ColliderCallback.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace df {

class Animator;
class GameUnit;
class SpriteRenderer;

/// The layer between a unit and its body: it drives the animator, hands the clips' events to the unit, tints
/// the sprites, turns the torso and owns the attack hitbox.
class UnitController : public Component, public ColliderCallback::ICollider2D {
 public:
  struct NamedObjectPair {
    std::string name;
    Handle<Node> namedObject;

    void Describe(Fields& fields);
  };

  void Describe(Fields& fields) override;
  void Start() override;
  void Update() override;

  // The animator. A parameter that it lacks is passed over.

  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool value);
  void SetInt(std::string_view name, int value);
  void SetFloat(std::string_view name, float value);
  void Skill(std::string_view trigger, int skillInt, bool adjustAttackSpeed = false);
  void SetRun() { SetTrigger("RUN"); }
  void SetIdle();
  void SetBattle(bool battle) { SetBool("isBattle", battle); }
  void Damaged() { SetTrigger("DAMAGED"); }
  void Die() { SetTrigger("DIE"); }
  void SetAttackSpeed(float speed) { SetFloat("AttackSpeed_Float", speed); }
  void SetMoveSpeed(float speed) { _moveSpeed = speed; }
  void Pause();
  void Resume();

  // The look. Each of the first three ends any that is under way.

  /// Goes from white to `color`, and back after `keepTime` unless that is negative.
  void DOColor(Color color, float time, float keepTime, Action onComplete = nullptr);
  /// A flash.
  void ShootColor(Color color, float keepTime, float restoreTime);
  /// The flash of a hit: a tint part of the way to `color`, so that the picture shows through it. Hits that
  /// follow within `period` of it leave the picture alone, so that under steady fire it clears between
  /// flashes.
  void HitFlash(Color color, float keepTime, float restoreTime, float period);
  void DOFade(float alpha, float time, Action onComplete = nullptr, Color preColor = {});
  void SetTint(Color color);
  void SetTorsoAngle(float degrees) { _goalAngle = degrees; }
  /// Null when the body has none of that name.
  Node* GetNamedObject(std::string_view key) const;

  // What the clips call.

  void AnimEvent(const std::string& name);
  void ShootSkill() { AnimEvent("ShootSkill"); }
  void SkillEnd() { AnimEvent("SkillEnd"); }
  void Rush();
  void RushEnd();
  void ShootCollider();
  void RushCollider();
  void HideCollider();
  void PlaySound(const std::string& id);
  void Empty() {}

  void OnTriggerEnter2DCallback(ColliderCallback& callback, Collider& other) override;
  void OnTriggerStay2DCallback(ColliderCallback& callback, Collider& other) override;
  void OnTriggerExit2DCallback(ColliderCallback& callback, Collider& other) override;

  /// On a map marker: the unit that stands there.
  int unitId = 0;
  Handle<Animator> animator;
  /// The unit whose body this is.
  Handle<GameUnit> target;
  /// The point that stands for the body.
  Handle<Node> positionRoot;
  Handle<SpriteRenderer> shadow;
  Handle<ColliderCallback> attackCollider;
  Handle<Node> shootPoint;
  std::vector<Handle<SpriteRenderer>> sprites;
  std::vector<NamedObjectPair> namedObjectPairs;
  Handle<Node> torso;

 protected:
  /// While paused, it only takes effect on Resume.
  void SetAnimatorSpeed(float speed);

  float _moveSpeed = 1;

 private:
  Tween TweenTint(Color to, float time);
  ColliderCallback::ICollider2D* hitboxListener() const;

  Color _tint;
  Tween _tintTween;
  double _nextFlashAt = 0;
  float _goalAngle = 0;
  float _displayAngle = 0;
  float _prevSpeed = 1;
  bool _paused = false;
};

}  // namespace df
