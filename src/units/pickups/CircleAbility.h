#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace df {

class BaseEquipment;
class CircleItem;
class GameUnit;

/// Keeps the satellites of the equipped items in orbit around the player.
class CircleAbility : public Component {
 public:
  void Describe(Fields& fields) override;
  void Update() override;

  void Init(GameUnit* owner);
  /// Replaces the satellites by those of these items, evenly spaced.
  void Set(const std::vector<BaseEquipment*>& equipments);
  void Hide();

  const std::vector<Handle<CircleItem>>& circles() const { return _circles; }

  Handle<Node> circleTemplate;
  Handle<Node> shieldCircleTemplate;
  /// Whose damage the satellites deal.
  Handle<GameUnit> me;

 private:
  void AddCircleItem(const BaseEquipment& equipment, float angle);

  std::vector<Handle<CircleItem>> _circles;
  /// Degrees a second, clockwise.
  float _speed = 120;
};

}  // namespace df
