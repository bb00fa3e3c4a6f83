/*
 * Works out what a hit by the player or a clone is worth, from his attack, the equipment's values
 * and the victim's state. GetDamage leads: it rolls the critical, takes the attack from
 * GetBoostedAtk and the summed percentage bonuses from GetDamageFactor, scales them by the hit's
 * ratio and hands the result to ProcessAttribute for the element. HandleHitUnit and HandleKillUnit
 * turn hits and kills into healing, shield points and debuffs. Many steps round to a whole number,
 * so their order is part of the result.
 */
#include "battle/Scene_Game.h"
#include "core/utility/Conversions.h"
#include "core/utility/RandomChoice.h"
#include "data/tables/ResourceUnit.h"
#include "units/EnemyUnit.h"
#include "units/equipment/EquipmentManager.h"
#include "units/equipment/Weapon.h"
#include "units/player/PlayerUnit.h"

namespace df {
namespace {

using Attribute = ResourceEquipment::Attribute;
using HpType = ResourceUnit::HpType;

constexpr int kCriticalFactor = 2;
/// The bonus for being close is full within this distance.
constexpr float kPointBlank = 25;

enum class Affinity { Neutral, Strong, Weak };
using enum Affinity;

/// How an element fares against each kind of health.
struct Element {
  Attribute attribute;
  Affinity normal, armor, android, other;

  Affinity Against(HpType type) const {
    switch (type) {
      case HpType::Normal:
        return normal;
      case HpType::Armor:
        return armor;
      case HpType::Android:
        return android;
      default:
        return other;
    }
  }
};

/// Of several equipped elements the first counts.
constexpr Element kElements[] = {
    {Attribute::Energy, Strong, Strong, Strong, Strong},   {Attribute::Virus, Weak, Weak, Strong, Neutral},
    {Attribute::Corrosion, Strong, Strong, Weak, Neutral}, {Attribute::Fire, Strong, Weak, Neutral, Neutral},
    {Attribute::Ice, Strong, Strong, Weak, Neutral},
};

/// A buff's element wins over those of the items. Null when there is none.
const Element* FindElement(Attribute fromBuff) {
  const auto* found = std::ranges::find_if(kElements, [&](const Element& element) {
    // Attribute::Normal means that the buffs bring no element, and only then are the items asked.
    if (fromBuff != Attribute::Normal) return element.attribute == fromBuff;
    return EquipmentManager::Instance().HasAttribute(element.attribute);
  });
  return found == std::end(kElements) ? nullptr : found;
}

HpType GetHpType(const GameUnit& unit) {
  if (const auto* enemy = dynamic_cast<const EnemyUnit*>(&unit)) return enemy->GetHpType();
  return unit.resUnit->hpType;
}

bool RollCritical(const GameUnit* victim) {
  // The cap comes before the victim's ratio: a sum of 150 against a ratio of 0.5 rolls with 50,
  // not 75.
  const int chance = std::min(EquipmentManager::Instance().GetValueSum("Critical"), 100);
  const float exposure = victim ? victim->resUnit->GetValueFloat("CriticalAdjustRatio", 1) : 1;
  return Utility::Chance(TruncateToInt(chance * exposure));
}

/// A bonus only counts when it is positive.
float Bonus(float share) {
  return std::max(share, 0.f);
}

/// Each value of `key` times `count`, held to the value's "Max" where it has one, added up.
float SumPerCount(std::string_view key, float count) {
  float sum = 0;
  for (const auto& perCount : EquipmentManager::Instance().GetValues(key)) {
    const float gained = Utility::ToFloat(perCount.value) * count;
    const std::string* cap = perCount.attrs.Find("Max");
    sum += cap ? std::min(gained, Utility::ToFloat(*cap)) : gained;
  }
  return sum;
}

// Falls off in a straight line beyond point-blank range. With a value of 20 and a "Distance" of
// 100 the bonus is 0.2 up to 25 units, 0.1 at 75, and nothing from 125 on.
float GetClosenessBonus(float distance) {
  const auto bonus = EquipmentManager::Instance().GetValue("DamagePerTargetDistance");
  const float reach = Utility::ToFloat(bonus.GetValue("Distance"));
  // The reach is a divisor below, so zero must not get past here.
  if (reach <= 0) return 0;
  const float beyond = std::max(distance - kPointBlank, 0.f);
  return Utility::ToFloat(bonus.value) * std::max(reach - beyond, 0.f) / reach / 100;
}

float RollHitHeal(float hpShare) {
  float share = 0;
  for (const auto& heal : EquipmentManager::Instance().GetValues("HitHealPer")) {
    const std::string* threshold = heal.attrs.Find("HpUnder");
    // The threshold itself is excluded: an "HpUnder" of 50 heals below half health, not at exactly
    // half.
    if (threshold && hpShare >= Utility::ToFloat(*threshold) / 100) continue;
    if (Utility::Chance(Utility::ToInt(heal.GetValue("Rate", "100"))))
      share += Utility::ToFloat(heal.value) / 100;
  }
  return share;
}

}  // namespace

// The sum is stored, so a change to the items reaches `atk` only through another call.
void PlayerUnit::UpdateAtk() {
  const EquipmentManager& items = EquipmentManager::Instance();
  atk = resUnit->atk + items.GetValueSum("Atk") + items.atkBonus;
}

float PlayerUnit::GetKnockbackPower() const {
  return static_cast<float>(EquipmentManager::Instance().GetValueSum("KnockbackPower"));
}

DamageInfo PlayerUnit::GetDamage(GameUnit* victim, float ratio) {
  const EquipmentManager& items = EquipmentManager::Instance();
  const bool critical = RollCritical(victim);
  const int attack = GetBoostedAtk(victim) * (critical ? kCriticalFactor : 1);

  // With an attack of 10, a factor of 1.2 and a ratio of 0.5 this gives 6; a "DamageRatio" share
  // of 0.5 makes it 9, and an "AddDamageHpPer" share of 0.1 at 100 maximum health adds 5, for 14.
  // A critical doubles only the attack, so the same hit then gives 12, 18 and 23.
  int value = RoundToInt(GetDamageFactor(victim) * attack * ratio);
  value = RoundToInt((1 + Bonus(items.GetWholeShare("DamageRatio"))) * value);
  // In proportion to the hit, so that a burn's tick takes its share of the bonus and not all of it.
  value += RoundToInt(Bonus(items.GetShare("AddDamageHpPer")) * static_cast<float>(maxHp) * ratio);
  if (_isClone) value = RoundToInt(GetDamageShare() * value);

  // A hit that has rounded to nothing is passed on as a miss.
  DamageInfo damage{.value = value, .critical = critical, .miss = value == 0};
  if (critical) damage.criticalEffect = Weapon::GetPart(ResourceWeaponPart::Part::CriticalTargetEffect, true);
  damage.splashRoot = items.GetValueSum("Splash") > 0;
  return ProcessAttribute(std::move(damage), victim);
}

float PlayerUnit::GetDamageShare() const {
  return _isClone ? EquipmentManager::Instance().GetWholeShare("CloneAtk") : 1;
}

// Counts lost health in percentage points: at 60 percent health a value of 0.5 gives 40 * 0.5 /
// 100 = 0.2. A total of zero or less under the key gives no bonus.
float PlayerUnit::GetHpLossAbility(const GameUnit& unit, std::string_view key) {
  if (EquipmentManager::Instance().GetValueSumF(key) <= 0) return 0;
  return SumPerCount(key, (1 - unit.hpPer()) * 100) / 100;
}

// The bonuses are added to one another, not multiplied: shares of 0.2 and 0.1 make 1.3. Without a
// victim, those that depend on its health or distance are left out.
float PlayerUnit::GetDamageFactor(const GameUnit* victim) const {
  const float own = 1 + EquipmentManager::Instance().GetWholeShare("DamagePer") +
                    GetHpLossAbility(*this, "DamagePerHpLoss");
  if (!victim) return own;
  return own + GetHpLossAbility(*victim, "DamagePerTargetHpLoss") + GetClosenessBonus(Distance(victim));
}

// Flat additions come first and "AtkPer" last, so the percentage also raises what the earlier
// steps added: an attack of 10 with 4 from energy and an "AtkPer" share of 0.5 becomes 21.
int PlayerUnit::GetBoostedAtk(const GameUnit* victim) const {
  const EquipmentManager& items = EquipmentManager::Instance();
  int attack = atk;
  attack += RoundToInt(Bonus(items.GetShare("AtkPerEnergy")) * Scene_Game::Instance->energySum);
  // Parts picked up but never crafted do not count.
  const auto crafted = items.GetAll([](const BaseEquipment& item) { return item.level > 0; }).size();
  attack += RoundToInt(Bonus(SumPerCount("AtkPerEquipmentCount", static_cast<float>(crafted))));
  if (victim && victim->buffManager->Has(Buff::kSlow)) {
    attack = RoundToInt((1 + Bonus(items.GetShare("AtkPerBonusToSlow"))) * attack);
  }
  if (_hasShield) attack = ApplyShieldBonuses(attack);
  return attack + RoundToInt(items.GetWholeShare("AtkPer") * attack);
}

int PlayerUnit::ApplyShieldBonuses(int attack) const {
  const EquipmentManager& items = EquipmentManager::Instance();
  if (_shieldHp <= 0) attack = RoundToInt((1 + items.GetShare("NoShieldAtkPer")) * attack);
  // Guards the division by the maximum. Multiplying by the float share first keeps the fraction:
  // an attack of 20 with a share of 0.5 and 25 of 50 shield points gains 5.
  if (_maxShieldHp > 0) {
    attack += RoundToInt(Bonus(items.GetWholeShare("AtkPerShieldPer")) * attack * _shieldHp / _maxShieldHp);
  }
  const float whenFull = items.GetValueSumF("FullShieldAtkRatio");
  return whenFull > 0 && _shieldHp == _maxShieldHp ? RoundToInt(whenFull * attack) : attack;
}

DamageInfo PlayerUnit::ProcessAttribute(DamageInfo damage, const GameUnit* victim) const {
  const Element* element = FindElement(buffManager->attribute);
  if (!element || !victim) return damage;

  switch (element->Against(GetHpType(*victim))) {
    case Strong:
      // The element's name is also the key of the items' bonus for it. Without such a bonus the
      // value stays, but the hit still carries the element.
      damage.value = RoundToInt(
          (1 + EquipmentManager::Instance().GetWholeShare(EnumName(element->attribute))) * damage.value);
      return damage.SetAttribute(element->attribute);
    case Weak:
      // Whole-number division drops the remainder: 7 becomes 3.
      damage.value /= 2;
      return damage.SetDecreased(true);
    default:
      return damage;
  }
}

void PlayerUnit::HandleHitUnit(GameUnit* victim, const DamageInfo&) {
  const EquipmentManager& items = EquipmentManager::Instance();
  // The heals' thresholds are tested against his health before this hit heals him. `live` keeps a
  // hit that lands after his death from healing him.
  if (const float share = RollHitHeal(hpPer()); share > 0 && live) Heal(share);

  if (_hasShield) {
    const float share = items.GetShare("HitShieldHealPer");
    // Gives at least one point, since a small share of a small shield would round to none: 0.01 of
    // 30 is 0.3.
    if (share > 0) ShieldHeal(std::max(RoundToInt(share * _maxShieldHp), 1));
    if (const int amount = items.GetValueSum("HitShieldHeal"); amount > 0) ShieldHeal(amount);
  }

  for (BaseEquipment* item :
       items.GetEquippedItems([](const auto& worn) { return worn.HasValue("DebuffType"); })) {
    // shared_from_this needs the item to be owned by a shared_ptr already.
    victim->buffManager->Add(
        std::make_shared<Buff>(Buff::Type::Debuff, victim, item->shared_from_this(), this));
  }
}

void PlayerUnit::HandleKillUnit(GameUnit*) {
  if (const float share = EquipmentManager::Instance().GetShare("KillHealPer"); share > 0 && live)
    Heal(share);
}

}  // namespace df
