#pragma once

#include <deque>

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace df {

class FadeGroup;
class Image;
class ResourceEquipment;
class Text;

/// Announces the items that the player obtains, one after the other, taking turns with the other notices
/// (NoticeTurns).
class GetInstantItemPanel : public Component {
 public:
  Handle<FadeGroup> canvasGroup;
  Handle<Text> itemName;
  Handle<Text> itemDesc;
  Handle<Image> itemIcon;

  void Show(const ResourceEquipment& resEquipment);

  void Describe(Fields& fields) override;
  void Update() override;

 private:
  void ShowNext();
  void Finish();

  bool _showing = false;
  const ResourceEquipment* _shown = nullptr;
  std::deque<const ResourceEquipment*> _waitQueue;
  Tween _sequence;
};

}  // namespace df
