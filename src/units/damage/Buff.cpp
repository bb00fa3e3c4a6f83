/*
 * Adds one timed effect to the sums in its unit's BuffManager and takes the same amounts out again
 * at the end. The manager calls TakeOver if the buff replaces another, then Init, then Tick each
 * round, and Dispose once on removal. Apply reads the item's values both times, so they must not
 * change in between or the sums will not return to where they were.
 */
#include "units/damage/Buff.h"

#include "core/utility/Conversions.h"
#include "engine/base/Time.h"
#include "units/GameUnit.h"
#include "units/equipment/EquipmentManager.h"
#include "units/equipment/Weapon.h"

namespace df {
namespace {

/// Ticks come this much early, so that the last one falls within the debuff's time.
constexpr float kTickLead = 0.01f;

}  // namespace

Buff::Buff(Type buffType, GameUnit* unit, std::shared_ptr<BaseEquipment> item, GameUnit* from)
    : buffType(buffType), unit(unit), from(from ? from : unit), equipment(std::move(item)) {
  if (buffType == Type::Buff) {
    time = equipment->GetValueFloat("BuffTime", -1);
  } else {
    // The ratio loses its fraction before it multiplies: a DebuffValue of 20 with a ratio of 2.5
    // gives 40, not 50.
    const int typeRatio = TruncateToInt(EquipmentManager::Instance().GetTypeRatio(equipment->type));
    type = equipment->GetValueText("DebuffType");
    value = equipment->GetValueInt("DebuffValue", -1) * typeRatio;
    value2 = equipment->GetValueInt("DebuffValue2", -1);
    time = equipment->GetValueFloat("DebuffTime", -1);
  }
  // A missing time reads as -1, which makes the effect last until it is removed.
  persistent = time < 0;
  _duration = time;
}

void Buff::Init() {
  Apply(1);
  if (buffType == Type::Debuff && type == kTickDamage && value2 > 0)
    _tickInterval = time / value2 - kTickLead;
}

void Buff::TakeOver(const Buff& earlier) {
  // Init does not reset _tick, so the progress carried over here survives it.
  _tick = earlier._tick;
}

float Buff::DamagePerSecond() const {
  if (buffType != Type::Debuff || type != kTickDamage || value2 <= 0 || _duration <= 0 || !from) return 0;
  // Uses the full duration and not the time left, so a burn does not rank as weaker while it runs
  // down. A value of 50, a share of 1 and 4 ticks over 2 seconds give 0.5 * 1 * 4 / 2 = 1.
  return static_cast<float>(value) / 100 * from->GetDamageShare() * static_cast<float>(value2) / _duration;
}

void Buff::Dispose() {
  Apply(-1);
}

void Buff::Apply(float sign) {
  using Attribute = ResourceEquipment::Attribute;
  BuffManager& sums = *unit->buffManager;

  if (buffType == Type::Buff) {
    sums.defPer += sign * equipment->GetValueFloat("DefPer") / 100;
    if (equipment->HasValue("SpeedPer")) {
      sums.moveSpeedPer += sign * equipment->GetValueFloat("SpeedPer") / 100;
      // Has to follow the change to the sum, from which the unit's speed is refreshed.
      unit->UpdateMoveSpeed();
    }
    if (equipment->HasValue("Attribute")) {
      const Attribute element = Utility::ToEnum(equipment->GetValueText("Attribute"), Attribute::Normal);
      sums.attribute = sign > 0 ? element : Attribute::Normal;
    }
  } else if (type == kSlow) {
    sums.moveSpeedPer -= sign * value / 100;
    sums.attackSpeedPer -= sign * value / 100;
    unit->UpdateAttackSpeed();
    unit->UpdateMoveSpeed();
  }
}

void Buff::Tick() {
  time -= Time::delta();
  if (_tickInterval <= 0) return;
  _tick += Time::delta();
  if (_tick < _tickInterval) return;
  // Keeps the remainder so that the pace does not drift. At most one tick is dealt per call; after
  // a long frame the rest follow in the next calls.
  _tick -= _tickInterval;
  DealTickDamage();
}

void Buff::DealTickDamage() {
  if (!from) return;
  DamageInfo damage = from->GetDamage(unit, static_cast<float>(value) / 100);
  unit->Damaged(damage.SetEffect(Weapon::GetPart(ResourceWeaponPart::Part::DotEffect, true)), nullptr);
}

}  // namespace df
