#include "battle/Scene_Game.h"
#include "battle/Stage.h"
#include "battle/Warp.h"
#include "core/text/Localizer.h"
#include "core/utility/Conversions.h"
#include "data/save/GameManager.h"
#include "data/tables/ResourceStage.h"
#include "engine/audio/Audio.h"
#include "engine/physics/Collider.h"
#include "units/DroneUnit.h"
#include "units/EnemyUnit.h"
#include "units/equipment/EquipmentManager.h"
#include "units/field/Laser.h"
#include "units/field/Trap.h"
#include "units/pickups/DroppedItem.h"
#include "units/player/PlayerUnit.h"
#include "units/projectiles/Arrow.h"

namespace df {
namespace {

constexpr std::string_view kSlowArea = "SlowArea";
constexpr std::string_view kBlockTag = "Block";

/// The dialogue after the first boss, and the progress that it waits for.
constexpr int kAfterFirstBossDialog = 121;
constexpr int kFirstBossProgress = 120;

/// The walk out of a zone covers this share of the remaining way with each step.
constexpr float kZoneStep = 0.1f;
constexpr int kMaxZoneSteps = 100;

std::string WithoutPrefix(const std::string& name, std::string_view prefix) {
  return name.starts_with(prefix) ? name.substr(prefix.size()) : name;
}

bool IsMapLimit(const Collision& contact) {
  const Node& other = contact.collider->node();
  return other.name == "moveLimitCollider" && other.tag == kBlockTag;
}

/// Feet on an open pad while the battle runs: the pad may have opened under them, or taken them in while a
/// stage was still coming in or the battle stood paused, so the test goes on for as long as they stay.
void TakePortal(const Node& portal) {
  Scene_Game& game = *Scene_Game::Instance;
  if (!game.IsRunning() || game.loadingNextStage()) return;
  const Warp* warp = portal.GetInParents<Warp>();
  if (!warp) return;
  warp->hasTarget ? game.SetStage(warp->targetStage) : game.NextStage();
  if (game.loadingNextStage() || !game.IsRunning()) Audio::Play("43_WarpGate");
}

void CloseAllPortals(Scene_Game& game) {
  if (game.stage->cleared) return;
  game.SetBgmState(false);
  game.stage->SetCustomWarps(false);
  game.drone->SetTrigger("WARNING");
}

void PlayTriggeredScene(Scene_Game& game, const std::string& key) {
  const auto entries = game.stage->resStage->GetCutscenes("Trigger");
  const auto entry =
      std::ranges::find_if(entries, [&](const auto& candidate) { return candidate.value == key; });
  if (entry != entries.end()) {
    const int number = Utility::ToInt(entry->cutscene);
    if (number == kAfterFirstBossDialog && game.progress < kFirstBossProgress) return;
    if (entry->type == ResourceStage::CutsceneType::Dialog && number <= game.progress) return;
  }
  game.PlayCutscene("Trigger", key);
}

}  // namespace

void PlayerUnit::OnTriggerEnter2DCallback(ColliderCallback& callback, Collider& other) {
  OnHitboxCallback(callback, other);
  if (&callback == weakCollider) ApplyMapRules(other);

  const bool touchedLimit = &callback == moveLimitCollider && other.node().tag == kBlockTag;
  if (touchedLimit && _lastValidPos && Scene_Game::Instance->stage->id != Stage::kEnding)
    SetPosition(*_lastValidPos);
}

void PlayerUnit::OnTriggerStay2DCallback(ColliderCallback& callback, Collider& other) {
  if (&callback == weakCollider && other.node().name == "Portal") TakePortal(other.node());
  // The beam strikes as its hitbox comes on, once every half second, and not on every frame that it stays.
  if (laser && &callback == laser->colliderCallback) return;
  OnHitboxCallback(callback, other);
}

void PlayerUnit::OnTriggerExit2DCallback(ColliderCallback& callback, Collider& other) {
  if (&callback == weakCollider && other.node().name.starts_with(kSlowArea)) _onSlowArea = false;
}

void PlayerUnit::OnCollisionEnter(const Collision& contact) {
  if (IsMapLimit(contact)) _blockCollisioning = true;
}

void PlayerUnit::OnCollisionExit(const Collision& contact) {
  if (IsMapLimit(contact)) _blockCollisioning = false;
}

void PlayerUnit::OnHitboxCallback(ColliderCallback& callback, Collider& other) {
  const Scene_Game& game = *Scene_Game::Instance;
  if (game.paused()) return;

  if (&callback == weakCollider) {
    HandleBodyContact(other.node());
  } else if (&callback == collectCollider) {
    DroppedItem* pickup = other.node().GetInParents<DroppedItem>();
    if (pickup) pickup->Eaten(pickup->type == DroppedItem::Type::Item ? &node() : &game.drone->node());
  } else if (laser && &callback == laser->colliderCallback) {
    // Through its weak spot only, as a shot strikes, so that an enemy is struck once.
    EnemyUnit* enemy = other.node().name == "WeakCollider" ? other.node().GetInParents<EnemyUnit>() : nullptr;
    if (enemy && enemy->live && enemy->hitable()) enemy->Damaged(GetDamage(enemy), this);
  }
}

void PlayerUnit::HandleBodyContact(Node& other) {
  if (Arrow* arrow = other.GetInParents<Arrow>(); arrow && arrow->team != team) return arrow->Hit(this);

  const Trap* trap = other.Get<Trap>();
  if (!trap || !trap->hitPlayer) return;
  const float resisted = EquipmentManager::Instance().GetWholeShare("ResistTrapPer");
  CollisionDamage(resisted > 0 ? FloorToInt(std::max(1 - resisted, 0.f) * trap->damage) : trap->damage,
                  trap->damageTerm);
}

void PlayerUnit::ApplyMapRules(Collider& other) {
  Scene_Game& game = *Scene_Game::Instance;
  const std::string& name = other.node().name;

  if (name == "Portal") TakePortal(other.node());
  if (name == "CloseAllPortal") CloseAllPortals(game);
  if (name.starts_with(kSlowArea)) _onSlowArea = true;
  if (name.starts_with("SelfSay")) SayOnce(WithoutPrefix(name, "SelfSay:"));
  if (name.starts_with("Trigger:")) PlayTriggeredScene(game, WithoutPrefix(name, "Trigger:"));
  if (name == "DamageZone") LeaveZone(other);
}

void PlayerUnit::SayOnce(const std::string& key) {
  auto& said = GameManager::Get().data.saveData.selfSays;
  if (std::ranges::count(said, key) > 0) return;
  said.push_back(key);
  Say(LocalizerUtility::L(key));
}

void PlayerUnit::LeaveZone(const Collider& zone) {
  const Vec2 start = Scene_Game::Instance->stage->GetStartPosition();
  Vec2 point = pos();
  for (int step = 0; step < kMaxZoneSteps && zone.Contains(point); ++step)
    point = Lerp(point, start, kZoneStep);
  SetPosition(Lerp(point, start, kZoneStep), true);
}

}  // namespace df
