#pragma once

#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/FadeGroup.h"

namespace df {

/// The seconds in which a title fades in, stands and fades out.
struct TitleFade {
  float in, hold, out;

  /// Switches `title` on for that long.
  Tween Play(Node& title, FadeGroup& group) const {
    title.SetActive(true);
    group.alpha = 0;
    return Tweens::Sequence(title)
        .Append(Tweens::Fade(group, 1, in))
        .AppendInterval(hold)
        .Append(Tweens::Fade(group, 0, out))
        .OnComplete(title.Owned([&title] { title.SetActive(false); }));
  }
};

}  // namespace df
