#pragma once

#include <string_view>

#include "data/save/PlayerData.h"
#include "data/save/Settings.h"
#include "engine/base/Object.h"
#include "engine/base/Service.h"

namespace df {

class Node;

/// Owns what the game remembers between launches, and grants achievements. Others change `data` and
/// `settings` directly; the next save stores them. Trouble with the store is logged and never thrown.
class GameManager {
 public:
  static GameManager& Get() { return Service<GameManager>(); }
  /// Deletes everything stored and owned, and begins again as a new player.
  static void Reset();

  /// Loads the stored records. For Get alone.
  GameManager();

  void LoadSetting();
  void SaveSetting();
  /// Copies the running battle into `data.saveData`; when `save`, also stores `data`.
  void SaveData(bool save = true);

  void AddAchievement(int id);
  bool HasAchievement(int id) const;
  /// Grants each achievement that has a condition of this kind and whose conditions all hold.
  void CheckAchievements(std::string_view condType);
  /// Grants each achievement whose only condition is of this kind and has exactly this text.
  void CheckAchievements(std::string_view condition, std::string_view value);

  PlayerData data;
  Settings settings;
  /// Made once by the root of the game scene.
  Handle<Node> audioController;

 private:
  void LoadPlayerData();
  void SavePlayerData();
};

}  // namespace df
