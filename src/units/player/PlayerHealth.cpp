#include "battle/Scene_Game.h"
#include "battle/Stage.h"
#include "core/timers/WorkTimer.h"
#include "core/utility/Conversions.h"
#include "core/utility/Delay.h"
#include "core/utility/Logging.h"
#include "core/utility/RandomChoice.h"
#include "engine/ui/UiRect.h"
#include "online/AnalyticsManager.h"
#include "online/FirebaseManager.h"
#include "screens/hud/Gauge.h"
#include "units/equipment/EquipmentManager.h"
#include "units/player/AvatarController.h"
#include "units/player/PlayerUnit.h"

namespace df {
namespace {

constexpr float kHealDelay = 1;
/// Ends the run even if the fall never reports its end.
constexpr float kGameOverDelay = 2;
constexpr char kCollisionCooldownKey[] = "CollisionDamageCooltime";
/// Of "HpPer" and "Rate", when the item that granted a revive does not say.
constexpr std::string_view kDefaultRevivePercent = "50";
/// Kept free around the health bar, in world units, so that what hovers over it does not touch it.
constexpr float kBesideTheBar = 2;

/// Spends a revive, a sure one first, and gives the value of the item behind it if it works.
std::optional<EquipmentManager::Value> TryRevive(Scene_Game& game) {
  const EquipmentManager& items = EquipmentManager::Instance();
  const auto valueOf = [&](int id, std::string_view key) { return items.GetEquipment(id)->GetValue(key); };
  if (const auto sure = game.SpendRevive(true)) {
    game.DisableAbilityIcon(*sure);
    return valueOf(*sure, "Revive");
  }
  if (const auto chance = game.SpendRevive(false)) {
    auto value = valueOf(*chance, "ReviveChance");
    if (Utility::ToInt(value.GetValue("Rate", kDefaultRevivePercent)) > Random::Range(0, 100)) return value;
  }
  return std::nullopt;
}

}  // namespace

void PlayerUnit::Damaged(DamageInfo info, GameUnit* from) {
  Scene_Game& game = *Scene_Game::Instance;
  if (game.lifeTimer <= 0 || !live) return;

  const bool dodged = IsMiss();
  if (dodged || game.stage->cleared) {
    Utility::Log(fmt::format("Damaged ({0})", info.value));
    info.value = 0;
    info.miss = true;
  } else if (!info.miss && !info.block && info.value > 0) {
    game.stage->perfectClear = false;
  }
  info.ApplyDefence(EquipmentManager::Instance().GetShare("DefPer"));
  if (_hasShield) info.value = AbsorbWithShield(info.value);

  // Given beforehand, so that not even a blow above the maximum kills.
  if (game.invincible && !hide) hp += info.value;
  const bool hurt = info.value > 0 && !info.miss && !info.block;
  GameUnit::Damaged(std::move(info), from);
  UpdateAttackSpeed();

  // A hit that hurt heals a little later, and so does one that was dodged; one that the shield took whole, or
  // that was worth nothing, does not.
  if (const float share = EquipmentManager::Instance().GetShare("DelayedHealPer");
      share > 0 && (hurt || dodged)) {
    Utility::WorkTimer(kHealDelay, Owned([this, share] {
                         if (live) Heal(share);
                       }));
  }
}

bool PlayerUnit::IsMiss() const {
  const int dodge = EquipmentManager::Instance().GetValueSum("DodgePer");
  return dodge > 0 && Utility::Chance(dodge);
}

void PlayerUnit::CollisionDamage(int damage, float term) {
  if (std::exchange(_collisionCooling, true)) return;
  WorkTimer::Do(kCollisionCooldownKey, term, Owned([this] { _collisionCooling = false; }), {}, false, -1,
                true);
  Damaged({.value = damage, .miss = damage == 0}, nullptr);
}

void PlayerUnit::SetHp(int value) {
  GameUnit::SetHp(value);
  UpdateAttackSpeed();
}

void PlayerUnit::Heal(float per) {
  GameUnit::Heal(per + std::max(EquipmentManager::Instance().GetShare("HealRatio"), 0.f));
}

void PlayerUnit::UpdateMaxHp(int value) {
  const int newMax = std::max(value, 1);
  if (live) hp = std::max(hp + newMax - maxHp, 1);
  maxHp = newMax;
  if (hpGauge) hpGauge->Set(hp, maxHp);
}

void PlayerUnit::Die() {
  Scene_Game& game = *Scene_Game::Instance;
  live = false;
  // An attack begun in this frame never plays, so nothing else would end it.
  _isAttacking = false;
  CancelReload();

  avatarController->SetTorsoAngle(0);
  avatarController->Die();
  for (const auto* trigger : {"DIE_CANCEL", "IDLE", "RUN", "ATTACK"}) avatarController->ResetTrigger(trigger);
  buffManager->Clear();

  game.HandlePreGameOver();
  _pendingGameOver = std::make_unique<Object>();
  WorkTimer::Do(kGameOverDelay, _pendingGameOver->Owned([] { Scene_Game::Instance->GameOver(false); }));
  AnalyticsManager::PlayerDie(game.stage->id);
  FirebaseManager::Instance().LogEvent("player_die", "stage_id", game.stage->id);
}

void PlayerUnit::HandleDieEnd() {
  Scene_Game& game = *Scene_Game::Instance;
  // Without a pending game over the fall was not that of a death: time ran out, or the run was left.
  if (!_pendingGameOver) return;
  const auto revive = TryRevive(game);
  if (!revive) return game.GameOver(false);
  _reviveHpPer = Utility::ToFloat(revive->GetValue("HpPer", kDefaultRevivePercent)) / 100;
  Revive();
}

void PlayerUnit::Revive() {
  if (live) return;
  _pendingGameOver.reset();
  avatarController->Revive();
}

void PlayerUnit::HandleReviveEnd() {
  live = true;
  Heal(_reviveHpPer);
  avatarController->SetBool("isDie", false);
  Idle();
  Scene_Game::Instance->HandleGameOverEnd();
  WeaponReload();
}

float PlayerUnit::RiseOverHealthBar(const Bounds& area) const {
  if (!hpGauge || !hpGauge->node().activeInHierarchy()) return 0;
  const Bounds bar = UiRect::Of(hpGauge->node())->BoundsIn(nullptr);
  const Bounds kept{bar.min - Vec2(kBesideTheBar), bar.max + Vec2(kBesideTheBar)};
  return kept.Overlaps(area) ? kept.max.y - area.min.y : 0;
}

}  // namespace df
