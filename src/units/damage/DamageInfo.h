#pragma once

#include <optional>
#include <string>

#include "data/tables/ResourceEquipment.h"
#include "engine/base/Math.h"

namespace df {

/// One hit on its way from the attacker to the target. Every step works on its own copy.
struct DamageInfo {
  enum class Type { Player, Enemy, PlayerFire, PlayerIce };

  int value = 0;
  bool critical = false;
  bool miss = false;
  /// Stopped by a shield. Its sign wins over that of a miss.
  bool block = false;
  /// The template shown on the target; empty for the usual impact.
  std::string effect;
  std::string criticalEffect;
  /// The hit is the centre of a splash.
  bool splashRoot = false;
  /// Without one the usual hit sound plays; the empty text is silence.
  std::optional<std::string> sound;
  /// What it does to a world object; 0 or less is a harmless touch.
  int objectValue = 0;
  Type type = Type::Player;
  bool selfPoison = false;
  ResourceEquipment::Attribute attribute = ResourceEquipment::Attribute::Normal;
  /// The element was weak against the target.
  bool decreased = false;
  /// Shared by the main projectiles of one volley; 0 for any other hit.
  int arrowId = 0;
  /// An arc that a hit of the volley threw over to a neighbour.
  bool bolt = false;
  /// Where the hit came from.
  Vec2 arrowPos{0};

  /// Takes that share off the value. A hit that is left with nothing is a miss.
  void ApplyDefence(float share) {
    if (share <= 0) return;
    value = TruncateToInt(std::max(1 - share, 0.f) * static_cast<float>(value));
    if (value == 0) miss = true;
  }

  DamageInfo SetEffect(std::string name) {
    effect = std::move(name);
    return *this;
  }
  DamageInfo SetDecreased(bool isDecreased) {
    decreased = isDecreased;
    return *this;
  }
  DamageInfo SetAttribute(ResourceEquipment::Attribute element) {
    attribute = element;
    return *this;
  }
};

}  // namespace df
