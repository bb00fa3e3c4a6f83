/*
 * Adds the ranking panels and the tool's own screen together, so the game and the ranking program
 * both know them all.
 */
#include "app/registry/Components.h"
#include "engine/templates/ComponentRegistry.h"
#include "online/screens/RankingPanel.h"
#include "online/screens/RankingRegisterPanel.h"
#include "online/tool/FirebaseToolUI.h"

namespace df {

void RegisterOnlineComponents(ComponentRegistry& registry) {
  registry.Add<RankingPanel, RankingItem, RankingRegisterPanel>();
  registry.Add<FirebaseToolUI, DBRowItem>();
}

}  // namespace df
