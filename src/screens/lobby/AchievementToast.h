#pragma once

#include <deque>

#include "engine/scene/Component.h"

namespace df {

class FadeGroup;
class Image;
class Text;
class UiRect;

/// Announces new achievements, one after another.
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

 private:
  void ShowNext();

  bool _showing = false;
  std::deque<int> _waitQueue;
};

}  // namespace df
