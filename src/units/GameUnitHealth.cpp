#include "core/Colors.h"
#include "engine/audio/Audio.h"
#include "engine/scene/Node.h"
#include "screens/hud/Gauge.h"
#include "units/EnemyUnit.h"
#include "units/UnitController.h"
#include "units/damage/Damage.h"
#include "units/damage/DamageShooter.h"
#include "units/equipment/EquipmentManager.h"
#include "units/equipment/Weapon.h"
#include "units/player/PlayerUnit.h"

namespace df {
namespace {

// A flash is a blink: a burn, acid or any other damage over time ticks through the same flash, so that a unit
// under fire and burning as well, as often as the ticks and the volleys come, shows its own colours in most
// frames rather than the hit's.
constexpr float kFlashKeepTime = 0.05f;
constexpr float kFlashRestoreTime = 0.15f;
/// From one hit's flash to the next: well over what a flash lasts, so that the picture clears between.
constexpr float kFlashPeriod = 0.5f;
/// The radius that a splash effect is drawn with.
constexpr float kSplashArtRadius = 60;

Color GetFlashColor(const DamageInfo& info) {
  if (info.selfPoison) return Colors::poisonDamaged;
  switch (info.attribute) {
    case ResourceEquipment::Attribute::Ice:
      return Colors::iceDamaged;
    case ResourceEquipment::Attribute::Fire:
      return Colors::fireDamaged;
    case ResourceEquipment::Attribute::Corrosion:
      return Colors::corrosionDamaged;
    case ResourceEquipment::Attribute::Virus:
      return Colors::virusDamaged;
    default:
      return Colors::normalDamaged;
  }
}

}  // namespace

DamageInfo GameUnit::GetDamage(GameUnit*, float ratio) {
  return {.value = FloorToInt(static_cast<float>(atk) * ratio), .miss = atk == 0, .objectValue = objectAtk};
}

void GameUnit::Damaged(DamageInfo info, GameUnit* from) {
  if (!live || hide) return;
  info.ApplyDefence(GetBuffDefence());
  if (!info.miss && controller)
    controller->HitFlash(GetFlashColor(info), kFlashKeepTime, kFlashRestoreTime, kFlashPeriod);

  hp = std::max(hp - info.value, 0);
  if (hp == 0) {
    Die();
    if (from) from->HandleKillUnit(this);
  }
  ShowNumber(info);
  if (from) from->HandleHitUnit(this, info);
  ShowHitEffects(info, from);
  if (hpGauge) hpGauge->SetValue(hp, false);
  Audio::Play(info.sound.value_or("se_mob_common_damaged"));
}

void GameUnit::ShowNumber(const DamageInfo& info) {
  const bool sameVolley = _lastDamage && info.arrowId > 0 && _lastDamage->damageInfo.arrowId == info.arrowId;
  const bool isEnemy = dynamic_cast<const EnemyUnit*>(this) != nullptr;
  _lastDamage = &DamageShooter::Instance->Shoot(Vec2(pos()) + Vec2(0, height()), info, isEnemy,
                                                sameVolley ? _lastDamage.get() : nullptr);
}

void GameUnit::ShowHitEffects(const DamageInfo& info, const GameUnit* from) {
  const Vec3 chest(0, height() / 2, 0);
  const std::string_view impact = info.critical ? "Fx_impact_02" : "Fx_impact_03";
  ShowEffect(info.effect.empty() ? impact : info.effect, chest);
  if (info.critical && !info.criticalEffect.empty()) ShowEffect(info.criticalEffect, chest);

  if (info.splashRoot && dynamic_cast<const PlayerUnit*>(from)) {
    const float scale = EquipmentManager::Instance().GetValueSum("SplashRange") / kSplashArtRadius;
    ShowEffect(Weapon::GetPart(ResourceWeaponPart::Part::SplashEffect, true), Vec3(0), Vec3(scale));
  }
}

void GameUnit::Die() {
  live = false;
  node().Destroy();
}

void GameUnit::Heal(float per) {
  HealInt(RoundToInt(static_cast<float>(maxHp) * per));
}

void GameUnit::HealInt(int value) {
  SetHp(hp + value);
  ShowEffect("Skill_Healup");
}

void GameUnit::SetHp(int value) {
  hp = std::max(std::min(value, maxHp), 0);
  if (hpGauge) hpGauge->SetValue(hp, false);
}

}  // namespace df
