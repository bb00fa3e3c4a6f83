#pragma once

#include <string>
#include <vector>

// The names and order of these fields are the stored format; see StoredRecords.cpp.
namespace df {

/// One owned item.
struct EquipmentData {
  int id = 0;
  int level = 0;
  bool equipped = false;

  bool operator==(const EquipmentData&) const = default;
};

/// The player's run, as far as it outlasts a launch.
struct SaveData {
  /// Where the run resumes; below 0 there is nothing to resume.
  int lastLabStage = -1;
  int lastClearedStage = -1;
  int energy = 0;
  std::vector<EquipmentData> equipmentDatas;
  /// The one-time remarks already made.
  std::vector<std::string> selfSays;
  /// The characters whose once-only interaction is done.
  std::vector<int> visitedNpcs;
  /// The items that are no longer new to the player.
  std::vector<int> visitedEquipments;
  /// The cutscenes already played.
  std::vector<std::string> cutscenes;
  float timeScore = 0;
  float playTime = 0;
  int progress = 0;
  /// The time score of the first clear; -1 until then.
  float clearRecord = -1;
  bool rankingRegistered = false;
  /// Where the ranking holds the record the player wrote; empty until one is written. Only that record is
  /// theirs: anyone could write another under their id.
  std::string rankingRecordKey;

  bool operator==(const SaveData&) const = default;
};

/// Everything that is remembered about the player.
struct PlayerData {
  /// A random GUID, which identifies the player in the ranking.
  std::string userId = NewUserId();
  /// In the order they were unlocked.
  std::vector<int> achievements;
  SaveData saveData;

  static std::string NewUserId();
  bool operator==(const PlayerData&) const = default;
};

}  // namespace df
