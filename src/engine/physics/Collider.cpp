/*
 * Turns the fields of a collider and its node's transform into convex shapes in the world.
 * Setters, field changes and transform changes all end in Invalidate, which only notes the
 * collider as stale; the broad phase collects the shapes later. Questions about bounds or points
 * build the shapes afresh instead, so they do not depend on that refresh. Each kind of collider
 * supplies its own size check and its parts.
 */
#include "engine/physics/Collider.h"

#include "engine/base/Service.h"
#include "engine/physics/BroadPhase.h"
#include "engine/physics/Contacts.h"
#include "engine/scene/Fields.h"

namespace df {
namespace {

bool HasArea(Vec2 size) {
  return IsFinite(size) && size.x > 0 && size.y > 0;
}

// Lengths carry no sign, so a mirrored node stretches like an unmirrored one.
Vec2 StretchOf(const Affine& transform) {
  return {glm::length(transform.xAxis), glm::length(transform.yAxis)};
}

}  // namespace

void Collider::SetTrigger(bool trigger) {
  _isTrigger = trigger;
  Invalidate();
}

void Collider::SetOffset(Vec2 offset) {
  _offset = offset;
  Invalidate();
}

Body* Collider::body() const {
  for (const Node* holder = &node(); holder; holder = holder->parent()) {
    for (int i = 0; i < holder->componentCount(); ++i) {
      // This runs for every collider that moves, and a failing dynamic_cast is slow.
      Component& component = holder->component(i);
      // Compares the exact type, so a class derived from Body would not be found.
      if (&component.componentType() == &kComponentType<Body> && component.isActiveAndEnabled()) {
        return static_cast<Body*>(&component);
      }
    }
  }
  return nullptr;
}

Bounds Collider::bounds() const {
  const auto shapes = WorldShapes();
  // Without shapes the box shrinks to a point at the node, which ignores the offset.
  if (shapes.empty()) return Bounds::Around(node().worldPosition(), Vec2(0));
  b2AABB box = shapes.front().box();
  for (const auto& shape : shapes) box.Combine(shape.box());
  return {FromMeters(box.lowerBound), FromMeters(box.upperBound)};
}

bool Collider::Contains(Vec2 worldPoint) const {
  return IsFinite(worldPoint) && std::ranges::any_of(WorldShapes(), [&](const ConvexShape& shape) {
           return shape.Contains(worldPoint);
         });
}

std::vector<ConvexShape> Collider::WorldShapes() const {
  std::vector<ConvexShape> shapes;
  CollectShapes(shapes);
  return shapes;
}

// A node that is scaled to nothing for a while is no fault: its collider just has no shapes.
bool Collider::CollectShapes(std::vector<ConvexShape>& shapes) const {
  Affine toWorld = node().worldTransform();
  // Cleared before the checks, so a refused collider ends up with no shapes and loses its pieces.
  shapes.clear();
  if (!HasValidSize() || !IsFinite(_offset)) return false;
  // The offset goes through the whole transform and so turns and scales with the node.
  toWorld.origin = toWorld.Apply(_offset);
  AddShapes(toWorld, shapes);
  std::erase_if(shapes, [](const ConvexShape& shape) { return !shape.isSound(); });
  return true;
}

void Collider::Describe(Fields& fields) {
  fields("isTrigger", _isTrigger);
  fields("offset", _offset);
}

void Collider::OnEnable() {
  WatchTransform();
  Invalidate();
}

void Collider::OnDisable() {
  Service<BroadPhase>().Remove(*this);
  Service<Contacts>().EndAllOf(*this);
}

void Collider::Invalidate() {
  // Changes made while switched off are not noted; OnEnable makes up for it by invalidating after
  // the switch.
  if (isActiveAndEnabled()) Service<BroadPhase>().MarkStale(*this);
}

void SizedCollider::SetSize(Vec2 size) {
  _size = size;
  Invalidate();
}

void SizedCollider::Describe(Fields& fields) {
  Collider::Describe(fields);
  fields("size", _size);
}

bool SizedCollider::HasValidSize() const {
  return HasArea(_size);
}

void BoxCollider::AddShapes(const Affine& toWorld, std::vector<ConvexShape>& shapes) const {
  // Centred on zero because the transform already contains the offset.
  shapes.push_back(ConvexShape::Box(Bounds::Around(Vec2(0), size()), toWorld));
}

void CircleCollider::SetRadius(float radius) {
  _radius = radius;
  Invalidate();
}

void CircleCollider::Describe(Fields& fields) {
  Collider::Describe(fields);
  fields("radius", _radius);
}

void CircleCollider::AddShapes(const Affine& toWorld, std::vector<ConvexShape>& shapes) const {
  const Vec2 stretch = StretchOf(toWorld);
  shapes.push_back(ConvexShape::Circle(toWorld.origin, _radius * std::max(stretch.x, stretch.y)));
}

bool CircleCollider::HasValidSize() const {
  return HasArea(Vec2(_radius));
}

void CapsuleCollider::AddShapes(const Affine& toWorld, std::vector<ConvexShape>& shapes) const {
  const Vec2 stretch = StretchOf(toWorld);
  // A scale of zero would divide by zero below.
  if (!HasArea(stretch)) return;
  // Keeps the rotation and mirroring but not the scale, which goes into the size instead.
  // Stretching the finished shape would turn its round ends into ellipses.
  const Affine unscaled{toWorld.xAxis / stretch.x, toWorld.yAxis / stretch.y, toWorld.origin};
  const Vec2 half = size() * stretch / 2.f;
  const float radius = std::min(half.x, half.y);
  // The offset from the middle to a round end; it is zero along the shorter side. Size (4, 2) at
  // scale 1 gives half (2, 1), radius 1 and cap (1, 0): circles at x = 1 and -1, and a box from
  // (-1, -1) to (1, 1) between their centres.
  const Vec2 cap = half - radius;
  const Vec2 middle = half.x > half.y ? Vec2(cap.x, radius) : Vec2(radius, cap.y);

  shapes.push_back(ConvexShape::Circle(unscaled.Apply(cap), radius));
  shapes.push_back(ConvexShape::Circle(unscaled.Apply(-cap), radius));
  shapes.push_back(ConvexShape::Box({-middle, middle}, unscaled));
}

}  // namespace df
