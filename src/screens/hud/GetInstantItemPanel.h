#pragma once

#include <deque>

#include "engine/scene/Component.h"

namespace df {

class FadeGroup;
class Image;
class ResourceEquipment;
class Text;

/// Announces the items that the player obtains, one after the other.
class GetInstantItemPanel : public Component {
 public:
  Handle<FadeGroup> canvasGroup;
  Handle<Text> itemName;
  Handle<Text> itemDesc;
  Handle<Image> itemIcon;

  void Show(const ResourceEquipment& resEquipment);

  void Describe(Fields& fields) override;

 private:
  void ShowNext();

  bool _showing = false;
  std::deque<const ResourceEquipment*> _waitQueue;
};

}  // namespace df
