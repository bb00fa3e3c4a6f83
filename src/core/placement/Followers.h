#pragma once

#include "engine/scene/Node.h"

// Small components that keep a node's position, rotation or scale in step with something else.
namespace df {

/// Stays on its target.
class AutoPosition : public Component {
 public:
  Handle<Node> target;

  void Describe(Fields& fields) override;
  void Update() override;
};

/// Spins.
class AutoRotate : public Component {
 public:
  /// Degrees per second.
  float speed = 600;

  void Describe(Fields& fields) override;
  void Update() override;
};

/// Stays upright however its ancestors turn.
class DoNotRotate : public Component {
 public:
  void Update() override { node().SetWorldRotation(0); }
};

/// Starts at a random whole angle.
class RandomRotation : public Component {
 public:
  void Awake() override;
};

/// Keeps the local scale of another node.
class CopyScale : public Component {
 public:
  Handle<Node> baseTarget;

  void Describe(Fields& fields) override;
  void Update() override;
};

/// Sits on a circle around another node's local position. It moves only when told to.
class CirclePosition : public Component {
 public:
  Handle<Node> circleFrom;
  float distance = 0;
  float angle = 0;
  Vec2 offset;

  void SetAngle(float degrees);
  void SetDistance(float value);
  void SetOffset(Vec2 value);
  void UpdatePosition();

  void Describe(Fields& fields) override;
};

}  // namespace df
