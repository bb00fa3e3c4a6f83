/*
 * Turns height into depth, and depth into drawing order. OrderInLayerByZ measures once, at its
 * start, how far its deepest part lies behind it; UpdateSortingOrder then asks it every frame for
 * the order of its own part.
 */
#include "core/placement/Depth.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Fields.h"

namespace df {
namespace {

constexpr float kOrdersPerUnitOfDepth = 10000;
constexpr int kLowestOrder = -100000;

}  // namespace

void AutoZ::Describe(Fields& fields) {
  fields("worldPosition", worldPosition);
  fields("yOffset", yOffset);
}

void AutoZ::UpdateZ() {  // NOLINT(bugprone-virtual-near-miss): see the header
  const Vec3 position = worldPosition ? node().worldPosition() : node().position();
  // The difference is zero in local mode; in world mode it takes off the depth that the ancestors
  // add.
  node().SetDepth(node().position().z - position.z + DepthAt(position.y + yOffset));
}

void OrderInLayerByZ::Describe(Fields& fields) {
  fields("setZero", setZero);
}

void OrderInLayerByZ::Start() {
  _max = kLowestOrder;
  for (const auto* part : node().GetAllInChildren<SpriteRenderer>(Inactive::Include)) {
    _max = std::max(_max, StepsBehind(part->node().worldPosition().z));
  }
}

int OrderInLayerByZ::GetOrderInLayer(float z) const {
  // With the deepest part 0.5 behind the root, _max is 5000: that part gets 0, the root's own
  // depth 5000, and a part 0.25 in front 7500.
  return setZero ? _max : _max - StepsBehind(z);
}

int OrderInLayerByZ::StepsBehind(float z) const {
  return TruncateToInt((z - node().worldPosition().z) * kOrdersPerUnitOfDepth);
}

void UpdateSortingOrder::Start() {
  _root = node().GetInParents<OrderInLayerByZ>();
  _target = node().Get<SpriteRenderer>();
}

void UpdateSortingOrder::Update() {
  if (_root && _target) _target->sortingOrder = _root->GetOrderInLayer(node().worldPosition().z);
}

}  // namespace df
