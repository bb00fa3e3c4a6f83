#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace df {

/// A hit box on a child node: it shows for a time, and forwards its contacts to the object that owns it.
class ColliderCallback : public Component {
 public:
  /// The owner's side.
  class ICollider2D {
   public:
    virtual void OnTriggerEnter2DCallback(ColliderCallback& callback, Collider& other) = 0;
    virtual void OnTriggerStay2DCallback(ColliderCallback& callback, Collider& other) = 0;
    virtual void OnTriggerExit2DCallback(ColliderCallback& callback, Collider& other) = 0;

   protected:
    ~ICollider2D() = default;
  };

  /// A negative time shows the hit box for good; any other hides it, and is the usual length of a showing.
  /// The owner is an Object that implements ICollider2D.
  template <class Owner>
  void Init(Owner* owner, float time) {
    _target = owner;
    _time = time;
    time < 0 ? Show(-1) : End();
  }

  /// A negative time means the one given to Init.
  void Show(float time);
  void End();

  /// Reports each touched node only once per showing.
  void SetCheckAlreadyCallbacked(bool on) { _checkAlreadyCallbacked = on; }
  void ClearCallbackedList() { _callbacked.clear(); }
  /// The showing ends when the condition holds for an entering collider.
  void SetHitEndCondition(Callback<bool(Collider&)> condition) { _hitEndCondition = std::move(condition); }

  void Update() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  bool CheckCallbacked(const Collider& other) const;

  Handle<ICollider2D> _target;
  float _time = -1;
  float _remainTime = 0;
  Callback<bool(Collider&)> _hitEndCondition;
  std::vector<Handle<Collider>> _callbacked;
  bool _checkAlreadyCallbacked = false;
};

}  // namespace df
