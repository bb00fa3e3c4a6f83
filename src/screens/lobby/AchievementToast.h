#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "screens/widgets/NoticeTurns.h"

namespace df {

class FadeGroup;
class Image;
class ResourceAchievement;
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
  void Pump();
  void ShowAward(const ResourceAchievement& row);

  NoticeQueue<int> _queue;
  Tween _sequence;
};

}  // namespace df
