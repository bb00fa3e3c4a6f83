#pragma once

#include "screens/widgets/NoticeTurns.h"

namespace df {

class Image;
class ResourceAchievement;
class Text;
class UiRect;

/// Announces new achievements, one after another, taking turns with the other notices.
class AchievementToast : public NoticeQueue<int> {
 public:
  static inline Handle<AchievementToast> Instance;

  Handle<UiRect> rectTransform;
  Handle<Image> iconImage;
  Handle<Text> nameText;

  /// An id without a row is ignored.
  void Show(int id);

  void Describe(Fields& fields) override;
  void Awake() override { Instance = this; }

 private:
  Tween Present(const int& id) override;
};

}  // namespace df
