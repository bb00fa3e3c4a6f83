#pragma once

#include <memory>
#include <string>

#include "engine/base/Object.h"

namespace df {

class BaseEquipment;
class GameUnit;

/// A timed effect on one unit, which takes its numbers from an item.
class Buff {
 public:
  enum class Type { Buff, Debuff };

  static constexpr std::string_view kSlow = "Slow";
  static constexpr std::string_view kTickDamage = "TickDamage";

  /// A debuff takes its `type` from the item; whoever makes a buff sets it.
  Buff(Type buffType, GameUnit* unit, std::shared_ptr<BaseEquipment> equipment, GameUnit* from = nullptr);
  virtual ~Buff() = default;

  /// Applies the effect.
  void Init();
  /// Counts down, and deals any damage over time.
  void Tick();
  /// Takes the effect back.
  virtual void Dispose();
  /// Replaces `earlier`, a buff of the same type: the time starts again, but damage over time goes on at
  /// its own pace, so that hitting again never puts off the next tick.
  void TakeOver(const Buff& earlier);
  /// What its damage over time deals a second, in shares of the source's attack; 0 for every other buff.
  float DamagePerSecond() const;

  Type buffType;
  Handle<GameUnit> unit;
  /// Whose attack the damage over time is computed from.
  Handle<GameUnit> from;
  /// A unit carries one buff of each type.
  std::string type;
  /// Percent of speed lost, or of the source's attack dealt per tick.
  int value = 0;
  /// The number of ticks.
  int value2 = 0;
  /// Seconds left.
  float time = 0;
  std::shared_ptr<BaseEquipment> equipment;
  bool persistent = false;

 private:
  /// `sign` is 1 to apply the effect and -1 to take it back.
  void Apply(float sign);
  void DealTickDamage();

  float _tick = 0;
  float _tickInterval = 0;
  /// The time it was laid for.
  float _duration = 0;
};

}  // namespace df
