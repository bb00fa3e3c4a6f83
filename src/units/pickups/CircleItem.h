#pragma once

#include "core/scene/ColliderCallback.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace df {

class CircleAbility;
class CirclePosition;
class ResourceEquipment;
class SpriteRenderer;

/// A satellite that hurts the enemies it brushes against, one at a time.
class CircleItem : public Component, public ColliderCallback::ICollider2D {
 public:
  void Describe(Fields& fields) override;
  void Update() override;

  virtual void Set(CircleAbility& parent, const ResourceEquipment& resAbility, float startAngle);
  virtual void OnCollider(ColliderCallback& callback, Collider& other);
  void SetAngle(float degrees);
  float angle() const;

  void OnTriggerEnter2DCallback(ColliderCallback& callback, Collider& other) override {
    OnCollider(callback, other);
  }
  void OnTriggerStay2DCallback(ColliderCallback& callback, Collider& other) override {
    OnCollider(callback, other);
  }
  void OnTriggerExit2DCallback(ColliderCallback&, Collider&) override {}

  Handle<SpriteRenderer> spriteRenderer;
  Handle<ColliderCallback> colliderCallback;
  Handle<CirclePosition> circlePosition;
  const ResourceEquipment* resEquipment = nullptr;

 protected:
  /// It turns to face outwards.
  bool _selfRotate = false;

 private:
  Handle<CircleAbility> _parent;
  float _attackDelay = 0;
};

/// A satellite that stops one enemy shot, and then needs time to recover.
class ShieldCircleItem : public CircleItem {
 public:
  void Update() override;
  void Set(CircleAbility& parent, const ResourceEquipment& resAbility, float startAngle) override;
  void OnCollider(ColliderCallback& callback, Collider& other) override;

 private:
  void SetLive(bool live);

  bool _live = false;
  float _restoreTimer = 0;
  Tween _fadeTweener;
};

}  // namespace df
