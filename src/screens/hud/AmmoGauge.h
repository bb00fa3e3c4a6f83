#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace df {

class Image;

/// A magazine drawn as a divided bar, which refills by itself a while after the last shot.
class AmmoGauge : public Component {
 public:
  /// Shows the exact value.
  Handle<Image> gauge;
  /// Shows the whole shots.
  Handle<Image> ammoGauge;
  Handle<Node> dividerTemplate;
  Handle<Node> dividersTransform;

  void Set(int value, int maxValue);
  void SetMax(float max);
  void SetValue(int value);
  float max() const { return _maxValue; }
  bool HasAmmo() const { return _value >= 1; }
  /// False when there was no shot to take.
  bool UseAmmo();

  void SetMaxCallback(Action callback) { _maxCallback = std::move(callback); }
  void SetReloadSpeed(float perSecond) { _addValuePerSecond = perSecond; }
  void SetSpeedRatio(float ratio) { _addValueRatio = ratio; }

  void Describe(Fields& fields) override;
  void Awake() override;
  void Update() override;

 private:
  void ReloadGauge();
  void MakeDividers(int count);

  float _maxValue = 0;
  float _value = 0;
  float _reloadTimer = 0;
  float _addValuePerSecond = 1;
  float _addValueRatio = 1;
  Action _maxCallback;
  std::vector<Handle<Node>> _dividers;
};

}  // namespace df
