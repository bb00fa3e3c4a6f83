#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace df {

class UiRect;

/// A pattern of pulsing circles that drifts up and to the right without end.
class BackgroundLoop : public Component {
 public:
  /// One circle.
  Handle<Node> singleTemplate;
  /// Upwards, in interface units per second.
  float speed = 500;

  void Init();
  void Bounce();
  void SetSpeed(float value) { speed = value; }

  void Describe(Fields& fields) override;
  void Start() override;
  void Update() override;

 private:
  std::vector<Handle<UiRect>> _circles;
};

}  // namespace df
