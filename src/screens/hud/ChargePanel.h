#pragma once

#include <array>

#include "engine/scene/Component.h"

namespace df {

class Image;

/// The three-stage bar of a charged attack. The attack is charging for as long as its node is active.
class ChargePanel : public Component {
 public:
  Handle<Image> gauge;
  Handle<Image> gauge2;
  Handle<Image> gauge3;

  /// Gets the charge ratio on Complete: up to 1 in the first stage, 2.5 in the second and 4 in the third.
  void SetCallback(Callback<void(float)> callback) { _callback = std::move(callback); }
  /// Begins to charge through at most `maxCount` stages.
  void Show(int maxCount);
  void Complete();
  bool isCharging() const;

  void Describe(Fields& fields) override;
  void Update() override;

 private:
  std::array<Image*, 3> fills() const;
  /// How much of the current stage has been charged, from 0 to 1.
  float stageShare() const;

  float _time = 0;
  int _currentGaugeId = 0;
  int _maxCount = 0;
  Callback<void(float)> _callback;
};

}  // namespace df
