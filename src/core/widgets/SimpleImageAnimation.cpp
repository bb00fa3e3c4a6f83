/*
 * Runs a routine that puts the next sprite on an image after each interval. Play starts it, or,
 * while the node is hidden, leaves a note in _toPlay that OnEnable picks up.
 */
#include "core/widgets/SimpleImageAnimation.h"

#include "engine/scene/Fields.h"
#include "engine/ui/Image.h"

namespace df {

void SimpleImageAnimation::Describe(Fields& fields) {
  fields("sprites", sprites);
  fields("interval", interval);
  fields("loop", loop);
  fields("destroyOnEnd", destroyOnEnd);
  fields("playOnWake", playOnWake);
  fields("image", _image);
  fields.Operation("Play", &SimpleImageAnimation::Play);
  fields.Operation("Stop", &SimpleImageAnimation::Stop);
}

void SimpleImageAnimation::Awake() {
  if (playOnWake) Play();
}

void SimpleImageAnimation::OnEnable() {
  if (_toPlay) Play();
}

void SimpleImageAnimation::Play() {
  // Ends a running routine first, or two of them would write to the same image.
  Stop();
  _toPlay = !node().activeInHierarchy();
  if (!_toPlay) _routine = StartRoutine(Flip());
}

Routine SimpleImageAnimation::Flip() {
  if (!_image) _image = &node().Require<Image>();
  for (std::size_t index = 0;; ++index) {
    if (sprites.empty()) throw Error("{} has no sprites to animate", node().Path());
    // Wraps the count, so after the last of three sprites 3 becomes 0. The list is tested and
    // measured on every pass, so a change to it between waits is taken in.
    index %= sprites.size();
    _image->sprite = sprites[index];
    if (!loop && index + 1 == sprites.size()) break;
    co_await Seconds(interval);
  }
  // Reached only without loop, since that is the one way out of the cycle.
  if (destroyOnEnd) node().Destroy();
}

}  // namespace df
