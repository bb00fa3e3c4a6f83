#pragma once

#include "engine/ui/Button.h"

namespace df {

/// A switch that a click turns on and off.
class Toggle : public Clickable {
 public:
  /// Active while it is on.
  Handle<Node> checkmark;
  Event<bool> onValueChanged;

  bool isOn() const { return _isOn; }
  /// Fires onValueChanged when that changes it.
  void SetOn(bool on);
  void SetOnWithoutNotify(bool on);

  void Describe(Fields& fields) override;
  void OnEnable() override { SetOnWithoutNotify(_isOn); }
  void OnFieldsChanged() override { SetOnWithoutNotify(_isOn); }

 protected:
  void OnClicked() override { SetOn(!_isOn); }

 private:
  bool _isOn = false;
};

}  // namespace df
