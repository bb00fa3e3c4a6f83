/*
 * Leaves positive waits to a tween; otherwise the action has already run on return.
 */
#include "core/utility/Delay.h"

#include "engine/tween/Tweens.h"

namespace df {

Tween Utility::WorkTimer(float time, Action action) {
  if (time > 0) return Tweens::Delay(time, std::move(action));
  action();
  return {};
}

}  // namespace df
