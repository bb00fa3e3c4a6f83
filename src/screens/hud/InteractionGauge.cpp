/*
 * Runs a timed bar whose completion triggers an action. One sequence is both the clock and the
 * animation, so killing it in Hide cancels the action too.
 */
#include "screens/hud/InteractionGauge.h"

#include "core/text/Localizer.h"
#include "engine/scene/Fields.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace df {

void InteractionGauge::Describe(Fields& fields) {
  fields("gauge", gauge);
  fields("contentText", contentText);
}

void InteractionGauge::Show(std::string_view content, float time, Action callback) {
  node().SetActive(true);
  contentText->text = LocalizerUtility::L(content);
  gauge->fillAmount = 0;
  // A new interaction replaces the old one, whose callback is then dropped.
  _sequence.Kill();
  _sequence = Tweens::Field(*gauge, gauge->fillAmount, 1, time)
                  .SetEase(Ease::Linear)
                  .OnComplete(Owned([this, callback = std::move(callback)] {
                    // Hiding comes first, so that a Show made from the callback is not undone.
                    Hide();
                    callback();
                  }));
}

void InteractionGauge::Hide() {
  _sequence.Kill();
  node().SetActive(false);
}

}  // namespace df
