/*
 * Turns the worn items and the player's buffs into sums, and the sums into the player's figures.
 * Every query collects the sources afresh and lets the sums follow them, so changes to equipment
 * or buffs need no notice here. The figures on the player are different: they change when
 * UpdatePlayer runs.
 */
#include "battle/Scene_Game.h"
#include "core/utility/Conversions.h"
#include "data/tables/ResourceUnit.h"
#include "units/equipment/EquipmentManager.h"
#include "units/player/PlayerUnit.h"

namespace df {
namespace {

PlayerUnit* FindPlayer() {
  return Scene_Game::Instance ? Scene_Game::Instance->player.get() : nullptr;
}

}  // namespace

// Worn items come first, so GetValue prefers their value to a buff's. Without a scene or a player,
// the worn items are the only sources.
void EquipmentManager::CollectSources(std::vector<BaseEquipment*>& into) const {
  into.clear();
  for (const Item& item : _equippedItems) into.push_back(item.get());
  if (const PlayerUnit* player = FindPlayer()) {
    for (const auto& buff : player->buffManager->units) into.push_back(buff->equipment.get());
  }
}

std::vector<BaseEquipment*> EquipmentManager::GetCurrentEquipments() const {
  std::vector<BaseEquipment*> sources;
  CollectSources(sources);
  return sources;
}

// Although const, this rewrites the shared buffer and sums, so a reference taken from them should
// not be kept across another query.
const ValueSums& EquipmentManager::sums() const {
  CollectSources(_sourceBuffer);
  _sums.Follow(_sourceBuffer);
  return _sums;
}

EquipmentManager::Value EquipmentManager::GetValue(std::string_view key) const {
  const auto& values = sums().Find(key).values;
  return values.empty() ? Value{} : values.front();
}

std::vector<EquipmentManager::Value> EquipmentManager::GetValuesStartWith(std::string_view keyword) const {
  std::vector<Value> matching;
  for (const BaseEquipment* source : GetCurrentEquipments()) {
    std::ranges::move(source->GetAllValuesStartWith(keyword), std::back_inserter(matching));
  }
  return matching;
}

bool EquipmentManager::HasAttribute(ResourceEquipment::Attribute attribute) const {
  return std::ranges::any_of(GetCurrentEquipments(), [&](const BaseEquipment* source) {
    // The source of a buff may have no row, hence the null check.
    return source->resEquipment && source->resEquipment->attribute == attribute;
  });
}

// The order matters: flat health, then the bonus for kills, then the ratios. Base 100 with Hp 20
// gives 120; a KillHpPer of 2 at 50 kills doubles it to 240; an HpRatio of 0.5 brings it to 120.
// Kills count up to Max, or 100 without one. The scene must exist, which UpdatePlayer ensures by
// finding the player first.
int EquipmentManager::ComputeMaxHp(int baseHp) const {
  int maxHp = baseHp + GetValueSum("Hp");
  for (const Value& perKill : GetValues("KillHpPer")) {
    const int kills = std::min(Scene_Game::Instance->killEnemyCountAfterKillHp,
                               Utility::ToInt(perKill.GetValue("Max", "100")));
    maxHp = RoundToInt((Utility::ToFloat(perKill.value) / 100 * kills + 1) * maxHp);
  }
  for (const Value& ratio : GetValues("HpRatio"))
    maxHp = TruncateToInt(maxHp * Utility::ToFloat(ratio.value));
  return maxHp;
}

void EquipmentManager::UpdatePlayer() {
  PlayerUnit* player = FindPlayer();
  if (!player || !player->resUnit) return;

  // The maximum is worked out once, from the player's own row, and the clones get the same number.
  const auto update = [maxHp = ComputeMaxHp(player->resUnit->hp)](PlayerUnit& unit) {
    unit.UpdateAtk();
    unit.UpdateMaxHp(maxHp);
    unit.UpdateAttackSpeed();
    unit.UpdateMoveSpeed();
  };
  update(*player);
  Scene_Game::Instance->ClonedPlayerDo(Unowned(update), true);
}

void EquipmentManager::AddAtkBonus(int atk) {
  atkBonus += atk;
  UpdatePlayer();
}

}  // namespace df
