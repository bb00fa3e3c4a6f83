#pragma once

#include <vector>

#include "data/tables/ResourceEquipment.h"
#include "engine/scene/Component.h"

namespace df {

class Image;
class SimpleImageAnimation;
class Text;

/// The badge of one item family. Its picture, stars and glow tell the level of the set.
class SetEffectItem : public Component {
 public:
  Handle<Node> effectTransform;
  Handle<SimpleImageAnimation> effectAnim;
  Handle<Image> icon;
  Handle<Text> countText;
  Handle<Node> countBox;
  std::vector<Handle<Image>> stars;
  ResourceEquipment::Type type = ResourceEquipment::Type::None;

  void SetType(ResourceEquipment::Type newType) { type = newType; }
  /// `id` is the value of an equipment type, and `level` runs from 0 to 3.
  void Set(int id, int count, int level);

  void Describe(Fields& fields) override;
};

}  // namespace df
