/*
 * Runs the popup as one sequence of 0.5 seconds in, 3 held and 1 out, after which its node is
 * switched off.
 */
#include "screens/widgets/DescriptionPopup.h"

#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Text.h"

namespace df {
namespace {

constexpr float kFadeInTime = 0.5f;
constexpr float kHoldTime = 3;
constexpr float kFadeOutTime = 1;

}  // namespace

void DescriptionPopup::Show(FadeGroup& popup, Text& label, std::string text) {
  // Killed first, so that the earlier run can neither go on fading the popup nor switch it off
  // under the new text.
  _sequence.Kill();
  label.text = std::move(text);
  popup.alpha = 0;
  popup.node().SetActive(true);
  _sequence = Tweens::Sequence(popup)
                  .Append(Tweens::Fade(popup, 1, kFadeInTime))
                  .AppendInterval(kHoldTime)
                  .Append(Tweens::Fade(popup, 0, kFadeOutTime))
                  .OnComplete(Unowned([shown = Handle<Node>(&popup.node())] { shown->SetActive(false); }));
}

}  // namespace df
