#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace df {

class Image;
class ResourceEquipment;
class Text;

/// An item's picture and name, in a box tinted by its rarity.
class AbilityIcon : public Component {
 public:
  int id = 0;
  Handle<Image> iconImage;
  Handle<Text> nameText;
  Handle<Node> starsObjects;
  std::vector<Handle<Image>> stars;
  Handle<Image> levelBox;

  void Set(int ability);
  /// Null until it is set to an item that exists.
  const ResourceEquipment* item() const { return _resEquipment; }
  void SetDisabled();
  void ShowStar(int levelType, int count, int max);

  void Describe(Fields& fields) override;

 private:
  const ResourceEquipment* _resEquipment = nullptr;
};

}  // namespace df
