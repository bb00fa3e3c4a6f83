#pragma once

#include "screens/widgets/NoticeTurns.h"

namespace df {

class Image;
class ResourceEquipment;
class Text;

/// Announces the items that the player obtains, one after the other, taking turns with the other notices.
class GetInstantItemPanel : public NoticeQueue<const ResourceEquipment*> {
 public:
  Handle<Text> itemName;
  Handle<Text> itemDesc;
  Handle<Image> itemIcon;

  void Show(const ResourceEquipment& resEquipment);

  void Describe(Fields& fields) override;

 private:
  Tween Present(const ResourceEquipment* const& item) override;
};

}  // namespace df
