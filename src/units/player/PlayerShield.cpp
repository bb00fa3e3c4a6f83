/*
 * Keeps the shield, a pool of points that is spent before health. Each change of the points goes
 * through SetShieldHp, which keeps the gauge and the visible shield in step with them. Damaged
 * sends a hit through AbsorbWithShield, which also restarts the wait that UpdateShield must see
 * out before it heals at intervals.
 */
#include "engine/base/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "screens/hud/Gauge.h"
#include "units/equipment/EquipmentManager.h"
#include "units/player/PlayerUnit.h"

namespace df {
namespace {

/// Regeneration begins this long after a hit, and then gives this share of the maximum at each interval.
constexpr float kRestoreTime = 5;
constexpr float kHealShare = 0.1f;
constexpr float kHealInterval = 0.5f;

}  // namespace

void PlayerUnit::SetShieldHp(int value) {
  _shieldHp = value;
  if (hpGauge) hpGauge->SetShieldValue(value);
  value > 0 ? RestoreShield() : BreakShield();
}

void PlayerUnit::BreakShield() {
  if (shieldObject) shieldObject->node().SetActive(false);
}

void PlayerUnit::RestoreShield() {
  if (shieldObject) shieldObject->node().SetActive(true);
}

void PlayerUnit::SetHasShield(bool hasShield) {
  if (!hasShield) {
    // The old flag decides whether the shield is new and starts full, so it is overwritten last.
    // Granting a shield he already has refills nothing.
    SetShieldHp(0);
  } else if (!_hasShield) {
    SetShieldHp(_maxShieldHp);
  }
  _hasShield = hasShield;
}

void PlayerUnit::ShieldHeal(int value) {
  SetShieldHp(std::min(_shieldHp + value, _maxShieldHp));
}

void PlayerUnit::UpdateMaxShieldHp() {
  const EquipmentManager& items = EquipmentManager::Instance();
  const float ratio = items.GetValueSumF("ShieldRatio");
  _maxShieldHp = RoundToInt((ratio > 0 ? ratio : 1) * items.GetValueSum("Shield"));
  // A smaller shield keeps no more than it holds now.
  if (_shieldHp > _maxShieldHp) SetShieldHp(_maxShieldHp);
}

int PlayerUnit::AbsorbWithShield(int damage) {
  // A hit of 30 on 20 points absorbs 20 and lets 10 through. The inner max keeps the upper bound
  // from falling below the lower one, which std::clamp does not allow.
  const int absorbed = std::clamp(damage, 0, std::max(_shieldHp, 0));
  SetShieldHp(_shieldHp - absorbed);
  ResetShieldTimer();
  return damage - absorbed;
}

void PlayerUnit::ResetShieldTimer() {
  // Only half the share counts: a share of 1 cuts the wait from 5 seconds to 2.5.
  _shieldRestoreTimer = kRestoreTime * (1 - EquipmentManager::Instance().GetShare("ShieldRegenPer") / 2);
}

void PlayerUnit::UpdateShield() {
  if (!_hasShield || _shieldHp >= _maxShieldHp) return;
  if (_shieldRestoreTimer > 0) {
    _shieldRestoreTimer -= Time::delta();
    if (_shieldRestoreTimer > 0) return;
    _shieldHealTimer = kHealInterval;
    return RestoreShield();
  }
  _shieldHealTimer -= Time::delta();
  if (_shieldHealTimer > 0) return;
  _shieldHealTimer = kHealInterval;
  ShieldHeal(
      RoundToInt((1 + EquipmentManager::Instance().GetShare("ShieldRegenPer")) * _maxShieldHp * kHealShare));
}

}  // namespace df
