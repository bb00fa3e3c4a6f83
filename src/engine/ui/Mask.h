#pragma once

#include "engine/ui/UiComponent.h"

namespace df {

/// Keeps the pictures and the touches of everything below it inside its rectangle.
class Mask final : public UiComponent {
 public:
  /// Whether a graphic on the mask's own node is painted; it takes touches either way.
  bool showGraphic = true;

  void Describe(Fields& fields) override;
  void Awake() override { rect(); }
  bool Admits(Vec2 worldPoint) const override { return rect().ContainsWorldPoint(worldPoint); }
};

}  // namespace df
