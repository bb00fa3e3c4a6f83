#pragma once

#include "engine/scene/Component.h"

namespace df {

class FadeGroup;
class Image;
class Text;
class UiRect;

/// A bar of whole numbers: one fill shows the value at once and another trails behind it. Every part is
/// optional.
class Gauge : public Component {
 public:
  Handle<UiRect> rectTransform;
  Handle<FadeGroup> canvasGroup;
  Handle<Text> valueText;
  /// The trailing fill.
  Handle<Image> gauge;
  Handle<Image> shieldGauge;
  /// The immediate fill.
  Handle<Image> directGauge;
  float speedRatio = 1;
  /// Seconds that the trailing fill waits after a change.
  float delay = 0;

  /// Sets the bar up. The trailing fill jumps to the value, forced or not.
  void Set(int value, int maxValue, bool force = false);
  void SetValue(int value, bool force = false);
  void SetShieldValue(int value);
  /// Gets every value that the trailing fill passes.
  void SetValueCallback(Callback<void(int)> callback) { _valueCallback = std::move(callback); }
  /// Runs when the trailing fill reaches the maximum.
  void SetMaxCallback(Action callback) { _maxCallback = std::move(callback); }

  int value() const { return _value; }
  int displayValue() const { return _displayValue; }

  void Describe(Fields& fields) override;
  void Start() override { ReloadShield(); }
  void Update() override;

 private:
  float ShareOf(int value) const;
  void ReloadGauge();
  void ReloadShield();

  int _maxValue = 0;
  int _value = 0;
  int _displayValue = 0;
  int _shieldValue = 0;
  float _delayTimer = 0;
  Callback<void(int)> _valueCallback;
  Action _maxCallback;
};

}  // namespace df
