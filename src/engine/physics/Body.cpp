/*
 * Registers a running body with the service that moves it, and makes the colliders below notice
 * when it starts or stops.
 */
#include "engine/physics/Body.h"

#include "engine/base/Service.h"
#include "engine/physics/BodyMover.h"
#include "engine/scene/Fields.h"

namespace df {
namespace {

/// Has the colliders look for their body again.
void Regroup(const Node& node) {
  // This marks them stale; the broad phase then sees that their body differs and replaces their
  // pieces.
  for (Collider* collider : node.GetAllInChildren<Collider>()) collider->OnFieldsChanged();
}

}  // namespace

void Body::MovePosition(Vec2 position) {
  node().SetWorldPosition(position);
}

void Body::Describe(Fields& fields) {
  fields("velocity", velocity);
  fields("frozen", frozen);
  fields("kinematic", kinematic);
}

void Body::OnEnable() {
  Service<BodyMover>().Add(*this);
  Regroup(node());
}

void Body::OnDisable() {
  Service<BodyMover>().Remove(*this);
  Regroup(node());
}

}  // namespace df
