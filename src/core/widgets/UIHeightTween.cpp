/*
 * Loops a rectangle's height between two values without end, at the width it had when the
 * component was enabled.
 */
#include "core/widgets/UIHeightTween.h"

#include "engine/scene/Fields.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiRect.h"

namespace df {

void UIHeightTween::Describe(Fields& fields) {
  fields("height", height);
  fields("height2", height2);
  fields("time", time);
}

void UIHeightTween::OnEnable() {
  UiRect& rect = node().Require<UiRect>();
  const float width = rect.sizeDelta().x;
  // The loop has no end of its own, so the one from an earlier enable is stopped first.
  _sequence.Kill();
  _sequence = Tweens::Sequence(*this)
                  .Append(Tweens::Size(rect, {width, height}, time))
                  .Append(Tweens::Size(rect, {width, height2}, time))
                  .SetLoops(Tween::kForever);
}

}  // namespace df
