#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace df {

class TabComponent;
class UiRect;

/// One of the lab's part tabs. It widens while it is selected.
class TweenTab : public Component {
 public:
  /// Its place among the visible tabs.
  int index() const;
  void SetIndex(int index);
  void SetToggle(bool selected);
  void SetNewMark(bool marked);

  void Describe(Fields& fields) override;

  Handle<UiRect> rectTransform;
  Handle<TabComponent> tabComponent;
  Handle<Node> notification;

 private:
  Tween _tweener;
};

}  // namespace df
