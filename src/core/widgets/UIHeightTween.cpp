#include "core/widgets/UIHeightTween.h"

#include "engine/scene/Fields.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiRect.h"

namespace df {

namespace {

Tween Resize(UiRect& rect, float height, float time) {
  return Tweens::Value(
      rect, [&rect] { return rect.sizeDelta(); }, [&rect](Vec2 size) { rect.SetSizeDelta(size); },
      {rect.sizeDelta().x, height}, time);
}

}  // namespace

void UIHeightTween::Describe(Fields& fields) {
  fields("height", height);
  fields("height2", height2);
  fields("time", time);
}

void UIHeightTween::OnEnable() {
  UiRect& rect = node().Require<UiRect>();
  _sequence.Kill();
  _sequence = Tweens::Sequence(*this)
                  .Append(Resize(rect, height, time))
                  .Append(Resize(rect, height2, time))
                  .SetLoops(Tween::kForever);
}

}  // namespace df
