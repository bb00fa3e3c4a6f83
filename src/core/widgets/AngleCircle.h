#pragma once

#include "engine/scene/Component.h"

namespace df {

class Image;

/// Shows an arc with a radially filled image, turned so that the arc keeps its middle as it widens.
class AngleCircle : public Component {
 public:
  Handle<Image> image;
  /// Degrees.
  float angle = 0;
  bool flipped = false;

  void Set(float newAngle, bool newFlipped);
  void Reload() { Set(angle, flipped); }

  void Describe(Fields& fields) override;
};

}  // namespace df
