#pragma once

#include <vector>

#include "core/scene/ColliderCallback.h"
#include "engine/scene/Component.h"

namespace df {

class ParticleSystem;
class SpriteRenderer;
class Trap;
class UnitController;

/// A poisonous haze around a body, which grows stronger while a poison cloud touches it.
class NoxBarrier : public Component, public ColliderCallback::ICollider2D {
 public:
  void Describe(Fields& fields) override;
  void Start() override;
  void Update() override;

  /// Also tells the owner's behaviour.
  void SetPowered(bool powered);

  void OnTriggerEnter2DCallback(ColliderCallback& callback, Collider& other) override;
  void OnTriggerStay2DCallback(ColliderCallback&, Collider&) override {}
  void OnTriggerExit2DCallback(ColliderCallback& callback, Collider& other) override;

  Handle<Trap> trap;
  Handle<ColliderCallback> collider;
  Handle<UnitController> controller;
  Handle<SpriteRenderer> spriteRenderer;
  /// The first plays while it is unpowered, the second while it is powered.
  std::vector<Handle<ParticleSystem>> particleSystem;
};

}  // namespace df
