/*
 * Grants achievements by testing the conditions in their table against the owned equipment, the
 * current run and the achievements already held. One check evaluates every condition of the
 * candidates, the other only compares a text. Both end in AddAchievement, which ignores repeats,
 * and saves before it shows the notice.
 */
#include <algorithm>

#include "core/Utility.h"
#include "data/BattleLink.h"
#include "data/save/GameManager.h"
#include "data/tables/ResourceAchievement.h"
#include "engine/base/Error.h"

namespace df {
namespace {

using Condition = ResourceAchievement::Condition;

// The level of the first match in order of acquisition, or nothing when the item is not owned.
std::optional<int> OwnedLevel(int equipmentId) {
  for (const EquipmentData& item : BattleLink::Get().GetOwnedEquipment()) {
    if (item.id == equipmentId) return item.level;
  }
  return std::nullopt;
}

int RequiredLevel(const ResourceAchievement& achievement, const Condition& condition) {
  if (const std::string* level = condition.attrs.Find("Level")) return Utility::ToInt(*level);
  throw Error("the condition <{}> of achievement {} needs the attribute \"Level\"", condition.type,
              achievement.id);
}

bool HoldsAllOthers(const GameManager& manager, const ResourceAchievement& achievement) {
  return std::ranges::all_of(ResourceAchievement::GetAll(), [&](const ResourceAchievement* other) {
    // The achievement being tested is not held yet, so counting it would keep it from ever being
    // granted.
    return other == &achievement || manager.HasAchievement(other->id);
  });
}

bool Holds(const GameManager& manager, const ResourceAchievement& achievement, const Condition& condition) {
  const int value = Utility::ToInt(condition.value);
  if (condition.type == "HasEquipment") return OwnedLevel(value).has_value();
  if (condition.type == "UpgradeEquipment") {
    const auto level = OwnedLevel(value);
    return level && *level >= RequiredLevel(achievement, condition);
  }
  if (condition.type == "StageClear") {
    const auto run = BattleLink::Get().GetRun();
    // Ids are compared by order: with 12 as the last cleared stage, a condition of 10 holds and
    // one of 13 does not. Without a run none holds.
    return run && run->lastClearedStageId >= value;
  }
  if (condition.type == "HasAllAchievement") return HoldsAllOthers(manager, achievement);
  // These two are moments rather than states, so only the check for an exact value can grant them.
  return condition.type != "GetInstant" && condition.type != "NoHitStageClear";
}

}  // namespace

bool GameManager::HasAchievement(int id) const {
  return std::ranges::count(data.achievements, id) > 0;
}

void GameManager::AddAchievement(int id) {
  if (HasAchievement(id)) return;
  data.achievements.push_back(id);
  SavePlayerData();
  BattleLink::Get().ShowAchievement(id);
}

void GameManager::CheckAchievements(std::string_view condType) {
  for (const ResourceAchievement* achievement : ResourceAchievement::GetAllByConditionType(condType)) {
    const auto holds = [&](const Condition& condition) { return Holds(*this, *achievement, condition); };
    if (!HasAchievement(achievement->id) && std::ranges::all_of(achievement->conditions, holds)) {
      // This takes effect at once, so it already counts for the achievements tested later in the
      // loop.
      AddAchievement(achievement->id);
    }
  }
}

void GameManager::CheckAchievements(std::string_view condition, std::string_view value) {
  for (const ResourceAchievement* achievement : ResourceAchievement::GetAllByConditionType(condition)) {
    // A matching text says nothing about further conditions, so achievements with several are left
    // to the other check.
    if (achievement->conditions.size() == 1 && achievement->conditions.front().value == value) {
      AddAchievement(achievement->id);
    }
  }
}

}  // namespace df
