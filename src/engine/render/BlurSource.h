#pragma once

#include "engine/scene/Component.h"

namespace df {

/// A preset of the blur behind panels.
struct BlurConfig {
  /// The radius in interface units; 0 leaves the picture sharp.
  float strength = 12;

  void Describe(Fields& fields);
};

/// While one is enabled, backdrops drawn with DrawList::DrawBlurred blur what is behind them.
class BlurSource : public Component {
 public:
  BlurConfig config;

  void Describe(Fields& fields) override;
};

}  // namespace df
