#pragma once

#include "engine/base/Callback.h"
#include "engine/tween/Tween.h"

namespace df::Utility {

/// Runs `action` once after `time` seconds on the tween clock, which a paused battle does not hold. With no
/// time to wait it runs at once and the result is empty; otherwise killing the result cancels it.
Tween WorkTimer(float time, Action action);

}  // namespace df::Utility
