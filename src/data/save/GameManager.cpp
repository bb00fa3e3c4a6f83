#include "data/save/GameManager.h"

#include "data/BattleLink.h"
#include "data/save/AwesomePrefs.h"
#include "data/save/StoredRecords.h"
#include "engine/base/Error.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Node.h"

namespace df {
namespace {

constexpr int kVersion = 1;
constexpr std::string_view kVersionKey = "Version";
constexpr std::string_view kPlayerDataKey = "PlayerData";
constexpr std::string_view kSettingsKey = "Settings";

void ReportUnreadable(std::string_view key, const Error& error) {
  Prefs::Get().ReportDamage(fmt::format("\"{}\": {}", key, error.what()));
}

/// A sound store without a version is of a format before versions. One that was found damaged has lost its
/// version with whatever else it lost, and keeps what could be read of it.
void DropUnversionedStore() {
  try {
    if (AwesomePrefs::GetInt(kVersionKey, -1) > 0 || Prefs::Get().empty() || Prefs::Get().damaged()) return;
    // A damaged key or another pass phrase looks just the same, so what is dropped is kept in a copy.
    Prefs::Get().ReportDamage("it has no format version");
    AwesomePrefs::DeleteAll();
  } catch (const Error& error) {
    ReportUnreadable(kVersionKey, error);
  }
}

void Store(std::string_view key, const auto& record) {
  AwesomePrefs::SetString(key, ToJson(record));
  AwesomePrefs::Save();
}

/// An entry that is missing or unreadable is written anew from whatever `record` then holds.
void Restore(std::string_view key, auto& record) {
  try {
    if (const std::string json = AwesomePrefs::GetString(key); !json.empty())
      return OverwriteFromJson(json, record);
  } catch (const Error& error) {
    ReportUnreadable(key, error);
  }
  Store(key, record);
}

void TakeSnapshot(const BattleLink& battle, SaveData& saved) {
  const auto run = battle.GetRun();
  if (!run) return;
  saved.energy = run->energy;
  saved.lastClearedStage = run->lastClearedStageId;
  saved.lastLabStage = run->lastLabStageId;
  saved.timeScore = run->timeScore;
  saved.progress = run->progress;
  saved.equipmentDatas = battle.GetOwnedEquipment();
}

}  // namespace

GameManager::GameManager() {
  DropUnversionedStore();
  AwesomePrefs::SetInt(kVersionKey, kVersion);
  LoadPlayerData();
  LoadSetting();
}

void GameManager::Reset() {
  GameManager& manager = Get();
  AwesomePrefs::DeleteAll();
  BattleLink::Get().ClearEquipment();
  if (manager.audioController) manager.audioController->Destroy();
  manager = GameManager();
}

void GameManager::LoadPlayerData() {
  Restore(kPlayerDataKey, data);
}

void GameManager::SavePlayerData() {
  Store(kPlayerDataKey, data);
}

void GameManager::LoadSetting() {
  Restore(kSettingsKey, settings);
}

void GameManager::SaveSetting() {
  Store(kSettingsKey, settings);
}

void GameManager::SaveData(bool save) {
  TakeSnapshot(BattleLink::Get(), data.saveData);
  if (save) SavePlayerData();
}

}  // namespace df
