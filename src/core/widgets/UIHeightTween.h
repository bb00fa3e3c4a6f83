#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace df {

/// Pulses the height of its rectangle between two values, starting anew whenever it is enabled.
class UIHeightTween : public Component {
 public:
  float height = 0, height2 = 0;
  /// Seconds for each of the two moves.
  float time = 0;

  void Describe(Fields& fields) override;
  void OnEnable() override;

 private:
  Tween _sequence;
};

}  // namespace df
