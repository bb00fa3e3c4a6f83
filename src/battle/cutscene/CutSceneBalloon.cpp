/*
 * Types a line into a balloon whose pop in and out is one tween sequence, rebuilt on enabling.
 * Show switches the node on before it stores the new duration, so that sequence is timed by the
 * previous one.
 */
#include "battle/cutscene/CutSceneBalloon.h"

#include "core/text/TypeTextComponent.h"
#include "engine/scene/Fields.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

namespace df {
namespace {

constexpr float kOvershoot = 1.1f;
constexpr float kGrowTime = 0.2f;
constexpr float kSettleTime = 0.05f;
constexpr float kShrinkTime = 0.1f;
constexpr float kLetterTime = 0.05f;

}  // namespace

void CutSceneBalloon::Describe(Fields& fields) {
  fields("rectTransform", _rectTransform);
  fields("balloonText", _balloonText);
  fields("animated", _animated);
  fields("duration", _duration);
}

void CutSceneBalloon::SetupAction() {
  if (!_animated) return;
  Node& balloon = _rectTransform->node();
  balloon.SetScale(0);
  InitSequence()
      .Append(Tweens::Scale(balloon, kOvershoot, kGrowTime))
      .Append(Tweens::Scale(balloon, 1, kSettleTime))
      .AppendInterval(std::max(0.f, _duration - (kGrowTime + kSettleTime + kShrinkTime)))
      .Append(Tweens::Scale(balloon, 0, kShrinkTime));
}

void CutSceneBalloon::Show(std::string_view /*name*/, const std::string& text, float duration, Color color) {
  node().SetActive(true);
  // Without this check a call in each frame would restart the typing at the first letter.
  if (text == _text && Approximately(duration, _duration) && color == _balloonText->color) return;
  _text = text;
  _duration = duration;

  _balloonText->text = text;
  _balloonText->color = color;
  // The width is measured on the full text, before it is cleared for typing, so the balloon does
  // not grow letter by letter.
  _balloonText->node().Require<UiRect>().SetExtent(kAxisX, _balloonText->preferredWidth());
  _balloonText->text.clear();
  TypeTextComponentUtility::TypeText(*_balloonText, text, "", kLetterTime);
  if (!_animated) _rectTransform->node().SetScale(1);
}

void CutSceneBalloon::Hide() {
  node().SetActive(false);
}

}  // namespace df
