/*
 * Rolls a shown number towards its goal, a share of the gap each frame. Set changes the goal and
 * restarts the wait; Update does the rolling and reports each number shown.
 */
#include "screens/hud/LerpText.h"

#include "engine/base/Time.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Text.h"

namespace df {

void LerpText::Describe(Fields& fields) {
  fields("valueText", valueText);
  fields("speedRatio", speedRatio);
  fields("delay", delay);
}

void LerpText::Set(int value, bool force) {
  _value = value;
  _delayTimer = delay;
  if (force) _displayValue = value;
  ReloadText();
}

void LerpText::Update() {
  if (_delayTimer > 0) {
    _delayTimer -= Time::delta();
    return;
  }
  // Past this point the two differ, which the clamps below need for their bounds to be in order.
  if (_displayValue == _value) return;

  const int rolled = TruncateToInt(
      Lerp(static_cast<float>(_displayValue), static_cast<float>(_value), Time::delta() * speedRatio));
  // Moves by at least 1 and never past the goal. From 99 towards 100 the truncated lerp can stay
  // at 99, and the counter would stall without the lower bound.
  _displayValue = _value > _displayValue ? std::clamp(rolled, _displayValue + 1, _value)
                                         : std::clamp(rolled, _value, _displayValue - 1);
  _valueCallback(_displayValue);
  ReloadText();
}

void LerpText::ReloadText() {
  valueText->text = std::to_string(_displayValue);
}

}  // namespace df
