/*
 * Turns presses into clicks or charges, with `_pressing` and `_charging` as the state shared
 * between the pointer events and `Update`.
 */
#include "core/controls/PressingButton.h"

#include "core/utility/PointerQueries.h"
#include "engine/base/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/Fields.h"

namespace df {

void PressingButton::Describe(Fields& fields) {
  fields("onClick", onClick);
  fields("onCharge", onCharge);
  fields("keepPressing", keepPressing);
  fields("pressingInterval", pressingInterval);
  fields("chargingMode", chargingMode);
}

void PressingButton::OnPointerDown(const PointerEvent&) {
  if (!enabled()) return;
  _pressing = true;
  if (chargingMode) {
    ChargeIfAllowed();
  } else {
    Click();
  }
}

void PressingButton::OnPointerUp(const PointerEvent&) {
  _pressing = false;
  if (!chargingMode || !_charging) return;
  onCharge();
  _charging = false;
}

void PressingButton::Update() {
  // Asks again in each frame, so a charge refused at the press can still start while the button is
  // held.
  if (chargingMode && _pressing) return ChargeIfAllowed();
  if (keepPressing) {
    _timer -= Time::delta();
    // `Click` restarts the timer, so repeats lie at least `pressingInterval` apart; an interval of
    // 0 clicks in every frame.
    if (_timer <= 0 && _pressing) Click();
  }
  // The check for a held pointer spares keyboard presses, which would otherwise end whenever the
  // pointer is elsewhere.
  if (_pressing && Input::PrimaryPressed() && !Utility::IsPointerOver(node())) OnPointerUp();
}

void PressingButton::Click() {
  _timer = pressingInterval;
  onClick();
}

void PressingButton::ChargeIfAllowed() {
  if (!_charging && _checkChargable()) StartCharging();
}

void PressingButton::StartCharging() {
  // The flag is set before the callback, so it runs once per charge.
  if (!std::exchange(_charging, true)) _onChargeStart();
}

}  // namespace df
