#pragma once

#include <deque>

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace df {

class FadeGroup;
class Image;
class Text;
class UiRect;

/// Announces new achievements, one after another, taking turns with the other notices (NoticeTurns).
class AchievementToast : public Component {
 public:
  static inline Handle<AchievementToast> Instance;

  Handle<UiRect> rectTransform;
  Handle<FadeGroup> canvasGroup;
  Handle<Image> iconImage;
  Handle<Text> nameText;

  /// An id without a row is ignored.
  void Show(int id);

  void Describe(Fields& fields) override;
  void Awake() override { Instance = this; }
  void Update() override;

 private:
  void ShowNext();
  void Finish();

  bool _showing = false;
  int _shownId = 0;
  std::deque<int> _waitQueue;
  Tween _sequence;
};

}  // namespace df
