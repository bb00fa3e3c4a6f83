/*
 * Widens the selected lab tab and narrows the others, and keeps the tab's index in the tab
 * component alone, so there is no second copy to fall out of step.
 */
#include "screens/lab/TweenTab.h"

#include "core/widgets/TabManager.h"
#include "engine/scene/Fields.h"
#include "engine/tween/Tweens.h"
#include "screens/lab/LabPanel.h"

namespace df {

constexpr Vec2 kTabSize{60, 50};
constexpr Vec2 kSelectedTabSize{100, 50};
constexpr float kResizeTime = 0.2f;

void TweenTab::Describe(Fields& fields) {
  fields("rectTransform", rectTransform);
  fields("tabComponent", tabComponent);
  fields("notification", notification);
}

int TweenTab::index() const {
  return tabComponent->index;
}

void TweenTab::SetIndex(int index) {
  tabComponent->index = index;
}

void TweenTab::SetToggle(bool selected) {
  _tweener.Kill();
  // The tabs beside this one move as its width changes, so the bar is laid out again at each
  // update.
  _tweener =
      Tweens::Size(*rectTransform, selected ? kSelectedTabSize : kTabSize, kResizeTime).OnUpdate(Owned([] {
        LabPanel::Instance->ReloadTabLayout();
      }));
}

void TweenTab::SetNewMark(bool marked) {
  notification->SetActive(marked);
}

}  // namespace df
