/*
 * Switches a harmful haze between two strengths as a poison cloud enters and leaves its collider.
 * Start registers this component for the collider's callbacks, and SetPowered carries each change
 * to the trap, the visuals and the owner's AI. Update turns the haze off when its owner is no
 * longer live.
 */
#include "units/field/NoxBarrier.h"

#include "ai/BaseAI.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Fields.h"
#include "units/EnemyUnit.h"
#include "units/UnitController.h"
#include "units/field/Trap.h"

namespace df {
namespace {

struct Strength {
  int damage;
  Color color;
};

// Power doubles the damage from 20 to 40 and turns the green haze violet, at the same opacity.
constexpr Strength kUnpowered{20, {0.039f, 1, 0, 0.25f}};
constexpr Strength kPowered{40, {0.588f, 0, 0.953f, 0.25f}};

bool IsPoisonCloud(const Collider& other) {
  // Part of the name is enough, so a node called "PoisonCloud(Clone)" counts as well.
  return other.node().name.find("PoisonCloud") != std::string::npos;
}

}  // namespace

void NoxBarrier::Describe(Fields& fields) {
  fields("trap", trap);
  fields("collider", collider);
  fields("controller", controller);
  fields("spriteRenderer", spriteRenderer);
  fields("particleSystem", particleSystem);
}

void NoxBarrier::Start() {
  collider->Init(this, -1);
}

void NoxBarrier::Update() {
  if (controller->target && !controller->target->live) node().SetActive(false);
}

void NoxBarrier::SetPowered(bool powered) {
  const Strength& strength = powered ? kPowered : kUnpowered;
  trap->damage = strength.damage;
  if (spriteRenderer) spriteRenderer->color = strength.color;
  if (particleSystem.size() >= 2 && particleSystem[0] && particleSystem[1]) {
    particleSystem[powered ? 0 : 1]->Stop();
    particleSystem[powered ? 1 : 0]->Play();
  }
  // The cast gives null for a missing target or one that is no EnemyUnit; then only the haze
  // itself changes.
  const auto* owner = dynamic_cast<EnemyUnit*>(controller->target.get());
  if (owner && owner->ai) owner->ai->SetBarrierPowered(powered);
}

void NoxBarrier::OnTriggerEnter2DCallback(ColliderCallback& /*callback*/, Collider& other) {
  if (IsPoisonCloud(other)) SetPowered(true);
}

void NoxBarrier::OnTriggerExit2DCallback(ColliderCallback& /*callback*/, Collider& other) {
  if (IsPoisonCloud(other)) SetPowered(false);
}

}  // namespace df
