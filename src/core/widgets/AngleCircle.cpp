/*
 * Turns an angle into the fill and rotation of an image.
 */
#include "core/widgets/AngleCircle.h"

#include "engine/scene/Fields.h"
#include "engine/ui/Image.h"

namespace df {

void AngleCircle::Describe(Fields& fields) {
  fields("image", image);
  fields("angle", angle);
  fields("flipped", flipped);
}

void AngleCircle::Set(float newAngle, bool newFlipped) {
  // Without an image the new values are not stored either.
  if (!image) return;
  angle = newAngle;
  flipped = newFlipped;
  image->fillAmount = angle / 360;
  // Turning by half the change keeps the middle still: unflipped, 180 degrees gives a rotation of
  // 180, and 90 gives 135.
  image->node().SetRotation((flipped ? 0 : 180) - (180 - angle) / 2);
}

}  // namespace df
