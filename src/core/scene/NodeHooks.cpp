/*
 * Small hooks that destroy, move or hide a node or its tile layer, on waking, on being enabled or
 * on a named operation.
 */
#include "core/scene/NodeHooks.h"

#include "engine/scene/Fields.h"
#include "engine/tilemap/TileLayer.h"

namespace df {

void MoveUpOneLevel(Node& node) {
  // Does nothing at the top level. A child of a top-level node gets a null parent, and so becomes
  // top-level itself.
  if (node.parent()) node.SetParent(node.parent()->parent(), true);
}

void DestroySelf::Bye() {
  (withParent && node().parent() ? *node().parent() : node()).Destroy();
}

void DestroySelf::Describe(Fields& fields) {
  fields("withParent", withParent);
  fields.Operation("Bye", &DestroySelf::Bye);
}

void DetachFromParent::Detach() {
  MoveUpOneLevel(node());
}

void DetachFromParent::Describe(Fields& fields) {
  fields.Operation("Detach", &DetachFromParent::Detach);
}

void HideInPlaymode::Awake() {
  node().SetActive(false);
}

void HideLayer::OnEnable() {
  if (auto* layer = node().Get<TileLayer>()) layer->SetEnabled(false);
}

void CustomProperty::Describe(Fields& fields) {
  fields("properties", properties);
}

}  // namespace df
