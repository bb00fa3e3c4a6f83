#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace df {

class Image;
class UiRect;

/// The reload bar, with the window in which a press finishes the reload at once.
class ReloadGaugeGroup : public Component {
 public:
  static inline Handle<ReloadGaugeGroup> instance;

  Handle<Node> uiReloadGaugeObj;
  Handle<Image> uiReloadGauge;
  Handle<UiRect> quickRange;

  void Show(float time, bool showQuickRange);
  void Hide();
  /// The one try at a quick reload that each reload allows.
  void QuickHit();
  /// Whether a try would succeed now.
  bool isInQuickRange() const;

  void Describe(Fields& fields) override;
  void Awake() override;

 private:
  void PlaceQuickRange();

  Tween _sequence;
  float _rangeStart = 0.4f;
  float _rangeEnd = 0.6f;
};

}  // namespace df
