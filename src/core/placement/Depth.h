#pragma once

#include "engine/scene/Component.h"

namespace df {

class SpriteRenderer;

/// The depth of something standing at height `y`: the lower on the screen, the nearer.
constexpr float DepthAt(float y) {
  return y / 100;
}

/// Takes its node's depth from its height whenever it is enabled.
class AutoZ : public Component {
 public:
  /// Works on the world position instead of the local one.
  bool worldPosition = false;
  float yOffset = 0;

  void UpdateZ();  // NOLINT(bugprone-virtual-near-miss): runs on enable only, not per frame

  void Describe(Fields& fields) override;
  void OnEnable() override { UpdateZ(); }
};

/// On the root of a composed sprite: turns the depths of its parts into drawing orders, the deepest being 0.
class OrderInLayerByZ : public Component {
 public:
  /// Gives every part the same order.
  bool setZero = false;

  int GetOrderInLayer(float z) const;

  void Describe(Fields& fields) override;
  void Start() override;

 private:
  int StepsBehind(float z) const;

  int _max = 0;
};

/// On a part of a composed sprite: keeps its drawing order at what the root's OrderInLayerByZ says.
class UpdateSortingOrder : public Component {
 public:
  void Start() override;
  void Update() override;

 private:
  Handle<OrderInLayerByZ> _root;
  Handle<SpriteRenderer> _target;
};

}  // namespace df
