#pragma once

#include <optional>
#include <string>

#include "engine/scene/Component.h"

namespace df {

class DevAbilityPanel;
class Index;
class InputPopup;
class Text;

/// The developer menu. Each button's Index is the number of its slot.
class DevMenu : public Component {
 public:
  enum class Slot {
    SpawnFollower = 0,
    SetHp = 1,
    AddEnergy = 5,
    ListItems = 6,
    MoveToStage = 7,
    SpawnFanShooter = 8,
    SpawnShooter = 9,
    Invincible = 11,
    SpawnTarget = 13,
    SpawnEnemy = 14,
    NextStage = 15,
    KillEnemies = 16,
    SpawnNpc = 18,
    OpenLab = 20,
    ResetData = 21,
    KillPlayer = 22,
    ForgetCutscenes = 23,
    StopTimer = 24,
    SetTimer = 25,
    ClearUpTo = 26,
    ForgetBoxes = 27,
    ForgetAchievements = 28,
    LogScreen = 29,
    RegisterRanking = 30,
    SetScore = 31,
    SetProgress = 32,
  };
  static constexpr int kTargetUnit = 99999;

  Handle<InputPopup> inputPopup;
  Handle<DevAbilityPanel> devAbilityPanel;

  void OnClickDevMenu(const Index& index);
  /// `btnText` may be null; the two switches write their state into it.
  void OnClickDevMenuImpl(Slot slot, Text* btnText);
  /// Loads a stage afresh with no fade. An id that cannot be loaded is logged and changes nothing.
  static bool JumpToStage(int id);

  void Describe(Fields& fields) override;

 private:
  /// A text that is not a number does nothing, or counts as `otherwise` when that is given. Without a
  /// default the field keeps what was typed last.
  void Ask(const char* prompt, std::optional<std::string> defaultText, void (*act)(int),
           std::optional<int> otherwise = {});
};

}  // namespace df
