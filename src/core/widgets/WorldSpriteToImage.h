#pragma once

#include "engine/scene/Component.h"

namespace df {

/// Turns the world sprites on and below its node into interface images, so that a body can be shown on a
/// canvas.
class WorldSpriteToImage : public Component {
 public:
  /// Keeps the sprite renderers, switched off, and makes the images children of this node, ordered by depth.
  void Run();
  /// Replaces the sprite renderers where they are.
  void Run2();

  void OnEnable() override { Run2(); }
};

}  // namespace df
