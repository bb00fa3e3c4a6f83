#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "screens/widgets/DescriptionPopup.h"

namespace df {

class AbilityIcon;
class UiRect;

/// A drawer of ability icons that slides in from the right edge and explains the one that is tapped.
class ItemInventory : public Component {
 public:
  Handle<UiRect> rectTransform;
  Handle<Text> toggleText;
  Handle<FadeGroup> descPopup;
  Handle<Text> descText;

  void Show() { Slide(true); }
  void Close() { Slide(false); }
  void OnClickToggle() { Slide(!_opened); }
  void OnClickItem(AbilityIcon& icon);
  void ShowDesc(std::string text) { _popup.Show(*descPopup, *descText, std::move(text)); }

  void Describe(Fields& fields) override;
  void Awake() override;

 private:
  void Slide(bool open);
  void SetOpened(bool opened);

  bool _opened = false;
  Tween _slide;
  DescriptionPopup _popup;
};

}  // namespace df
