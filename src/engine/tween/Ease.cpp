/*
 * Maps a share of time to a share of the way, with both ends pinned before a curve is chosen, so
 * that OutExpo, which only nears 1, still arrives.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace df {

float Eased(Ease ease, float t) {
  constexpr float kOvershoot = 1.7f;
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  const float left = 1 - t;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1 - left * left;
    case Ease::InOutFlash:  // With a single flash it is the same curve.
    case Ease::InOutQuad:
      return t < 0.5f ? 2 * t * t : 1 - 2 * left * left;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      return 1 - left * left * left;
    case Ease::OutBack:
      // Passes the goal and comes back: at t = 0.5 it gives 1 + 0.25 * (1.7 - 1.35) = 1.0875.
      return 1 + left * left * (kOvershoot - (kOvershoot + 1) * left);
    case Ease::OutExpo:
      return 1 - std::exp2(-10 * t);
    case Ease::Smooth:
      return t * t * (3 - 2 * t);
    case Ease::Step:
      return 0;
  }
  return t;
}

}  // namespace df
