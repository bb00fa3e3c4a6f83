#pragma once

#include "engine/scene/Component.h"

namespace df {

class Text;

/// A counter that rolls towards its value.
class LerpText : public Component {
 public:
  Handle<Text> valueText;
  float speedRatio = 1;
  /// Seconds that it waits after a change.
  float delay = 0;

  /// With `force` the counter jumps.
  void Set(int value, bool force = false);
  /// Gets every value that the counter shows on its way.
  void SetValueCallback(Callback<void(int)> callback) { _valueCallback = std::move(callback); }

  void Describe(Fields& fields) override;
  void Update() override;

 private:
  void ReloadText();

  int _value = 0;
  int _displayValue = 0;
  float _delayTimer = 0;
  Callback<void(int)> _valueCallback;
};

}  // namespace df
