/*
 * Adds the logo, lobby, achievement, upgrade and test classes to the registry it is given.
 */
#include "app/registry/Components.h"
#include "engine/templates/ComponentRegistry.h"
#include "screens/lobby/AchievementPanel.h"
#include "screens/lobby/AchievementToast.h"
#include "screens/lobby/BackgroundLoop.h"
#include "screens/lobby/Popup.h"
#include "screens/lobby/SaveNotice.h"
#include "screens/lobby/Scene_Lobby.h"
#include "screens/lobby/Scene_Logo.h"
#include "screens/lobby/SettingsPanel.h"
#include "screens/lobby/TestScene.h"
#include "screens/lobby/YorxUpgradePanel.h"

namespace df {

void RegisterLobbyComponents(ComponentRegistry& registry) {
  registry.Add<Scene_Logo, Scene_Lobby, BackgroundLoop, SettingsPanel, Popup>();
  // The toast is reached through its static Instance when the saved state reports an achievement,
  // and nothing is shown while there is none.
  registry.Add<AchievementPanel, AchievementListItem, AchievementToast, SaveNotice>();
  registry.Add<YorxUpgradePanel, UpgradeListItem, DailyMissionPanel>();
  registry.Add<TestScene, TreeTest>();
}

}  // namespace df
