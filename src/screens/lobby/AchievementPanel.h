#pragma once

#include <optional>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace df {

class FadeGroup;
class Image;
class ResourceAchievement;
class Text;
class UiRect;

/// One row of the achievement list.
class AchievementListItem : public Component {
 public:
  Handle<Image> iconImage;
  Handle<Text> nameText;
  Handle<Text> descText;
  Handle<FadeGroup> canvasGroup;

  void Set(const ResourceAchievement& row, bool achieved);

  void Describe(Fields& fields) override;
};

/// Lists every achievement, those already earned first.
class AchievementPanel : public Component {
 public:
  Handle<UiRect> rectTransform;
  Handle<Node> layout;
  Handle<Node> rowTemplate;
  Handle<Text> countText;

  void Show();
  /// Slides it off the screen.
  void Hide();
  void OnClickClose() { Hide(); }
  /// Hides the rows, to be used again.
  void Clear();

  void Describe(Fields& fields) override;
  void Awake() override;

 private:
  AchievementListItem& AddRow();

  /// Every row ever made, in layout order; the first `_shown` are in use.
  std::vector<Handle<AchievementListItem>> _rows;
  std::size_t _shown = 0;
  Vec2 _openPosition;
  Tween _slide;
};

}  // namespace df
