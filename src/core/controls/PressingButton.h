#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/ui/PointerEvent.h"

namespace df {

/// The attack button: it fires on the press and can repeat while held, or else charges until it is released.
class PressingButton : public Component, public PressHandler, public HoverHandler {
 public:
  Event<> onClick;
  Event<> onCharge;
  bool keepPressing = false;
  float pressingInterval = 0;
  bool chargingMode = false;

  bool pressing() const { return _pressing; }
  void SetChargingMode(bool on) { chargingMode = on; }
  /// Answers whether a charge may start now. Without one none starts.
  void SetCheckCharableFunc(Callback<bool()> predicate) { _checkChargable = std::move(predicate); }
  void SetOnChargeStartCallback(Action callback) { _onChargeStart = std::move(callback); }
  void StartCharging();

  /// The keyboard presses and releases it without an event.
  void OnPointerDown(const PointerEvent& = {}) override;
  void OnPointerUp(const PointerEvent& = {}) override;
  void OnPointerExit(const PointerEvent&) override { _pressing = false; }

  void Describe(Fields& fields) override;
  void Update() override;
  /// A hidden button never hears the release.
  void OnDisable() override { _pressing = false; }

 private:
  void Click();
  void ChargeIfAllowed();

  bool _pressing = false;
  float _timer = 0;
  bool _charging = false;
  Callback<bool()> _checkChargable;
  Action _onChargeStart;
};

}  // namespace df
