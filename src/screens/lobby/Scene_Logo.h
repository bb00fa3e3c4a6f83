#pragma once

#include "engine/scene/Component.h"

namespace df {

class Image;

/// Fades our logo in and out, and then loads the game.
class Scene_Logo : public Component {
 public:
  Handle<Image> logoImage;

  void Describe(Fields& fields) override;
  void Start() override;
};

}  // namespace df
