#pragma once

#include "data/BattleLink.h"

namespace df {

/// A battle made of plain values, for exercising the saved state without a scene.
struct FakeBattle : BattleLink {
  std::optional<Run> run = Run{};
  std::vector<EquipmentData> owned;
  std::vector<int> shownAchievements;

  static FakeBattle& Install() {
    BattleLink::Install(std::make_unique<FakeBattle>());
    return static_cast<FakeBattle&>(Get());
  }

  std::optional<Run> GetRun() const override { return run; }
  std::vector<EquipmentData> GetOwnedEquipment() const override { return owned; }
  void ClearEquipment() override { owned.clear(); }
  void ShowAchievement(int id) override { shownAchievements.push_back(id); }
};

}  // namespace df
