#pragma once

#include "engine/ui/UiComponent.h"

namespace df {

/// One opacity and one touch switch for a node and all below it. An invisible group still takes touches.
class FadeGroup : public UiComponent {
 public:
  float alpha = 1;
  bool takesTouches = true;

  void Describe(Fields& fields) override;
  void Restyle(UiStyle& style) const override { style.tint.a *= Clamp01(alpha); }
  bool Admits(Vec2) const override { return takesTouches; }
};

}  // namespace df
