#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace df {

class Image;
struct Sprite;

/// Flips an image through a list of sprites. Hiding its node ends the animation.
class SimpleImageAnimation : public Component {
 public:
  std::vector<const Sprite*> sprites;
  /// Scaled seconds for each.
  float interval = 0.1f;
  bool loop = true;
  bool destroyOnEnd = false;
  bool playOnWake = true;

  /// From the first sprite; on a hidden node, once that is shown.
  void Play();
  void Stop() { _routine.Stop(); }

  void Describe(Fields& fields) override;
  void Awake() override;
  void OnEnable() override;

 private:
  Routine Flip();

  /// The one on this node unless another is named.
  Handle<Image> _image;
  RoutineHandle _routine;
  bool _toPlay = false;
};

}  // namespace df
