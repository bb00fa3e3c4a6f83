/*
 * Keeps a switch's state and its checkmark in step; both setters share the quiet path.
 */
#include "engine/ui/Toggle.h"

#include "engine/scene/Fields.h"

namespace df {

void Toggle::Describe(Fields& fields) {
  Clickable::Describe(fields);
  fields("isOn", _isOn);
  fields("checkmark", checkmark);
  fields("onValueChanged", onValueChanged);
  fields.Operation("SetOn", &Toggle::SetOn);
}

void Toggle::SetOn(bool on) {
  // A listener that sets the same value again ends here instead of firing again.
  if (on == _isOn) return;
  SetOnWithoutNotify(on);
  onValueChanged(on);
}

void Toggle::SetOnWithoutNotify(bool on) {
  _isOn = on;
  if (checkmark) checkmark->SetActive(on);
}

}  // namespace df
