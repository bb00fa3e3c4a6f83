#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "data/save/PlayerData.h"

namespace df {

/// What the tables and the saved state need to know of the game above them. The game installs one when it
/// starts; until then there is no run, nothing is owned and notices go nowhere.
class BattleLink {
 public:
  /// The values of the battle hub that a save keeps.
  struct Run {
    int energy = 0;
    int lastClearedStageId = -1;
    int lastLabStageId = -1;
    float timeScore = 0;
    int progress = -1;
  };

  static BattleLink& Get();
  /// It stays for as long as the Engine runs.
  static void Install(std::unique_ptr<BattleLink> link);

  virtual ~BattleLink() = default;

  /// Nothing while the battle hub holds no run; a save then leaves the stored run as it is.
  virtual std::optional<Run> GetRun() const { return std::nullopt; }
  /// In the order it was acquired.
  virtual std::vector<EquipmentData> GetOwnedEquipment() const { return {}; }
  virtual void ClearEquipment() {}
  virtual void ShowAchievement(int /*id*/) {}
};

}  // namespace df
