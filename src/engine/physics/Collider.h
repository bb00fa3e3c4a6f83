#pragma once

#include <memory>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace df {

class Body;
class ConvexShape;
struct ColliderPiece;

/// An area that follows its node's world transform and meets colliders on the layers that its own layer
/// touches.
///
/// A trigger only reports what it overlaps; solids also keep Bodies out. See docs/physics.md.
class Collider : public Component {
 public:
  bool isTrigger() const { return _isTrigger; }
  void SetTrigger(bool trigger);
  /// The shape's centre in the node's space.
  Vec2 offset() const { return _offset; }
  void SetOffset(Vec2 offset);

  /// The nearest running Body on this node or above it, or null.
  Body* body() const;
  /// The box around it in the world. Like Contains, it also works while the collider is switched off.
  Bounds bounds() const;
  bool Contains(Vec2 worldPoint) const;
  std::vector<ConvexShape> WorldShapes() const;

  void Describe(Fields& fields) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFieldsChanged() override { Invalidate(); }
  void OnTransformChanged() override { Invalidate(); }

 protected:
  /// Adds the convex parts of the shape. `toWorld` includes the offset.
  virtual void AddShapes(const Affine& toWorld, std::vector<ConvexShape>& shapes) const = 0;
  /// False when the fields give no area. Such a collider is reported and meets nothing.
  virtual bool HasValidSize() const { return true; }
  /// Has the shape and the layer read again before the next query or step.
  void Invalidate();

 private:
  friend class BroadPhase;
  /// Replaces `shapes`; false when the fields are faulty.
  bool CollectShapes(std::vector<ConvexShape>& shapes) const;

  bool _isTrigger = false;
  Vec2 _offset{0};

  std::vector<std::shared_ptr<ColliderPiece>> _pieces;
  bool _stale = false;
  bool _refused = false;
};

/// A collider whose shape is given by a width and a height.
class SizedCollider : public Collider {
 public:
  Vec2 size() const { return _size; }
  void SetSize(Vec2 size);

  void Describe(Fields& fields) override;

 protected:
  bool HasValidSize() const override;

 private:
  Vec2 _size{1};
};

/// A rectangle that turns, stretches and mirrors with its node.
class BoxCollider : public SizedCollider {
 protected:
  void AddShapes(const Affine& toWorld, std::vector<ConvexShape>& shapes) const override;
};

/// A circle. It stays round: the larger of the node's two scales counts.
class CircleCollider : public Collider {
 public:
  float radius() const { return _radius; }
  void SetRadius(float radius);

  void Describe(Fields& fields) override;

 protected:
  void AddShapes(const Affine& toWorld, std::vector<ConvexShape>& shapes) const override;
  bool HasValidSize() const override;

 private:
  float _radius = 0.5f;
};

/// A rectangle of `size` whose two shorter sides are rounded off.
class CapsuleCollider : public SizedCollider {
 protected:
  void AddShapes(const Affine& toWorld, std::vector<ConvexShape>& shapes) const override;
};

/// A contact between two solid colliders, as one of them sees it.
struct Collision {
  /// The other one.
  Collider* collider;
  Collider* ownCollider;
  /// Points away from the other collider.
  Vec2 normal;
};

}  // namespace df
