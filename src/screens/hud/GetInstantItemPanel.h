#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "screens/widgets/NoticeTurns.h"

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
  void Pump();
  void ShowItem(const ResourceEquipment& item);

  NoticeQueue<const ResourceEquipment*> _queue;
  Tween _sequence;
};

}  // namespace df
