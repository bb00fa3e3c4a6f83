#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace df {

class Image;
class ResourceEquipment;

/// The picture of one buff, shaded as its time runs out.
class BuffIcon : public Component {
 public:
  Handle<Image> iconImage;
  /// Fills with the elapsed part.
  Handle<Image> timeImage;
  const ResourceEquipment* equipment = nullptr;

  /// A negative `time` is a buff without end.
  void Set(const ResourceEquipment& buff, float time);

  void Describe(Fields& fields) override;
  void Update() override;

 private:
  float _time = 0;
  float _maxTime = 0;
};

/// The row of the player's active buffs.
class BuffPanel : public Component {
 public:
  static inline Handle<BuffPanel> Instance;

  Handle<Node> iconTemplate;

  /// An id without an equipment row gets no icon.
  void Add(int id, float time);
  /// Removes the oldest icon of this equipment.
  void Remove(int id);
  void Clear();

  void Describe(Fields& fields) override;
  void Awake() override;

 private:
  std::vector<Handle<BuffIcon>> _buffs;
};

}  // namespace df
