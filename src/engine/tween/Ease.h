#pragma once

namespace df {

/// The curves along which a value may travel. `In` starts slowly, `Out` ends slowly, `Back` overshoots.
enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InOutFlash,
  InCubic,
  OutCubic,
  OutBack,
  OutExpo,
  Smooth,
  Step
};

/// The share of the way covered after the share `t` of the time: exactly 0 at the start and 1 at the end.
float Eased(Ease ease, float t);

}  // namespace df
