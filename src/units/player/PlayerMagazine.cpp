/*
 * Counts the shots in the player's magazine and refills it. The end of an attack starts a reload,
 * at once when the magazine is empty and otherwise after a wait that the next attack's end starts
 * anew. The reload runs as an avatar animation whose "ReloadEnd" event leads to ReloadEnd, unless
 * CancelReload has cleared `_isReloading` in the meantime. Clones take no part in reloading.
 */
#include "battle/Scene_Game.h"
#include "core/timers/WorkTimer.h"
#include "core/utility/Conversions.h"
#include "core/utility/Logging.h"
#include "core/utility/RandomChoice.h"
#include "core/widgets/IconGauge.h"
#include "engine/audio/Audio.h"
#include "screens/hud/ChargePanel.h"
#include "screens/hud/ReloadGaugeGroup.h"
#include "units/equipment/EquipmentManager.h"
#include "units/player/AvatarController.h"
#include "units/player/PlayerUnit.h"

namespace df {
namespace {

/// How long after an attack a half-spent magazine is reloaded.
constexpr float kReloadWait = 1;
constexpr int kQuickReloadBonusShots = 3;

bool IsCharging() {
  const ChargePanel* panel = Scene_Game::Instance->chargePanel;
  return panel && panel->isCharging();
}

}  // namespace

void PlayerUnit::UseBullet() {
  if (!HasBullet()) return;
  const int freeRate = EquipmentManager::Instance().GetValueSum("FreeBulletRate");
  if (freeRate > 0 && Utility::Chance(std::min(freeRate, 100))) return Utility::Log("Free Bullet!");
  --_bullet;
  ShowBulletCount();
}

// Shots already spent stay spent: 1 of 3 becomes 3 of 5 when the maximum rises to 5. The other
// way, 1 of 5 becomes -1 of 3, which HasBullet reads as empty.
void PlayerUnit::SetMaxBullet(int max) {
  _bullet += max - _maxBullet;
  _maxBullet = max;
  if (bulletGauge) bulletGauge->Init(_maxBullet, _bullet);
  // A smaller magazine can be left empty, and then no attack would come to start the reload.
  if (!HasBullet()) WeaponReload();
}

void PlayerUnit::ShowBulletCount() {
  if (bulletGauge) bulletGauge->SetValue(_bullet);
}

void PlayerUnit::EndAttack() {
  _isAttacking = false;
  // A clone's wait would take the player's under the same key, and a clone never reloads.
  if (_isClone) return;
  if (!HasBullet()) return WeaponReload();
  WorkTimer::Do("ReloadWaitTimer", kReloadWait, Owned([this] { WeaponReload(); }), {}, false, -1, true);
}

void PlayerUnit::WeaponReload() {
  const bool busy = _isReloading || _isAttacking || _interacting || IsCharging();
  if (busy || _isClone || !live || _bullet >= _maxBullet) return;

  const EquipmentManager& items = EquipmentManager::Instance();
  const float time = items.GetValueSumF("ReloadTime") / (items.GetShare("ReloadSpeed") + 1);
  // A "ReloadSpeed" share of -1 divides by zero. A time that is not finite and positive has no
  // clip speed, so the magazine fills at once without the animation.
  if (!std::isfinite(time) || time <= 0) return ReloadEnd(false);

  _isReloading = true;
  avatarController->SetReload();
  // The clip lasts one second.
  SetReloadSpeed(1 / time);
  if (ReloadGaugeGroup::instance) {
    ReloadGaugeGroup::instance->Show(time, Utility::ToBool(items.GetValue("QuickReload").value));
  }
  Audio::Play("Reload");
}

// The shots left stay as they are, since only ReloadEnd fills the magazine.
void PlayerUnit::CancelReload() {
  _isReloading = false;
  if (!_isClone && ReloadGaugeGroup::instance) ReloadGaugeGroup::instance->Hide();
}

void PlayerUnit::ReloadEnd(bool quickReload) {
  if (_isClone) return;
  _bullet = _maxBullet;
  _isReloading = false;
  ShowBulletCount();
  // A plain reload drops what is left of an earlier bonus.
  if (!quickReload) {
    _quickReloadBonus = 0;
  } else if (EquipmentManager::Instance().GetValueSum("QuickReloadAtkPer") > 0) {
    _quickReloadBonus = kQuickReloadBonusShots;
  }
}

void PlayerUnit::SetReloadSpeed(float ratio) {
  avatarController->SetReloadSpeed(ratio);
}

}  // namespace df
