#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace df {

class FadeGroup;
class Image;
class SetEffectItem;
class Text;
class UiRect;

/// The banner that announces a newly gained set item, and leaves by itself.
class SetEffectUI : public Component {
 public:
  Handle<FadeGroup> group;
  Handle<UiRect> rectTransform;
  Handle<Image> logoImage;
  Handle<Text> setText;
  Handle<SetEffectItem> setItem;

  void Show(int item);
  void Hide();

  void Describe(Fields& fields) override;

 private:
  Tween _sequence;
};

}  // namespace df
