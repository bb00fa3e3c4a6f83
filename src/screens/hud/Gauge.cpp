#include "screens/hud/Gauge.h"

#include "engine/base/Time.h"
#include "engine/scene/Fields.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace df {
namespace {

/// The trailing fill closes one part in this many of the gap each frame.
constexpr int kTrailParts = 5;
/// The part of the bar that a shield as large as the maximum covers.
constexpr float kFullShieldShare = 0.5f;
constexpr float kShieldGap = 2;

}  // namespace

void Gauge::Describe(Fields& fields) {
  fields("rectTransform", rectTransform);
  fields("canvasGroup", canvasGroup);
  fields("valueText", valueText);
  fields("gauge", gauge);
  fields("shieldGauge", shieldGauge);
  fields("directGauge", directGauge);
  fields("speedRatio", speedRatio);
  fields("delay", delay);
}

void Gauge::Set(int value, int maxValue, bool /*force*/) {
  _value = _displayValue = value;
  _maxValue = maxValue;
  ReloadGauge();
}

void Gauge::SetValue(int value, bool force) {
  _value = value;
  _delayTimer = delay;
  if (force) _displayValue = value;
  ReloadGauge();
}

void Gauge::SetShieldValue(int value) {
  _shieldValue = value;
  _delayTimer = delay;
  ReloadGauge();
}

void Gauge::Update() {
  if (_delayTimer > 0) {
    _delayTimer -= Time::delta();
    return;
  }
  const int gap = _value - _displayValue;
  if (gap == 0) return;

  const int stride = std::clamp(TruncateToInt(static_cast<float>(std::abs(gap)) / kTrailParts * speedRatio),
                                1, std::abs(gap));
  _displayValue += gap > 0 ? stride : -stride;
  _valueCallback(_displayValue);
  if (_displayValue == _maxValue) _maxCallback();
  ReloadGauge();
}

float Gauge::ShareOf(int value) const {
  return _maxValue > 0 ? static_cast<float>(value) / static_cast<float>(_maxValue) : 0;
}

void Gauge::ReloadGauge() {
  if (valueText) valueText->text = std::to_string(_value);
  if (gauge) gauge->fillAmount = Clamp01(ShareOf(_displayValue));
  if (directGauge) directGauge->fillAmount = Clamp01(ShareOf(_value));
  ReloadShield();
}

/// The shield follows the end of the fill, and slides back over it when the bar has no more room.
void Gauge::ReloadShield() {
  if (!shieldGauge) return;
  shieldGauge->node().SetActive(_shieldValue > 0);
  if (!gauge) return;

  const Vec2 bar = gauge->rect().size();
  const float width = bar.x * ShareOf(_shieldValue) * kFullShieldShare;
  shieldGauge->rect().SetSizeDelta({width, bar.y});
  shieldGauge->rect().SetAnchoredPosition(
      {std::min(bar.x * gauge->fillAmount, bar.x - width) + kShieldGap, 0});
}

}  // namespace df
