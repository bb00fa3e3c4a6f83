/*
 * Makes the battle's own classes known, from the developer panels to the cutscenes. Components go
 * into the registry passed in.
 */
#include "app/registry/Components.h"
#include "battle/Game.h"
#include "battle/Map.h"
#include "battle/Scene_Game.h"
#include "battle/SkillUnit.h"
#include "battle/Warp.h"
#include "battle/cutscene/BaseCutScene.h"
#include "battle/cutscene/ChatBalloonTrack.h"
#include "battle/cutscene/CutSceneAudioTrack.h"
#include "battle/cutscene/CutSceneBalloon.h"
#include "battle/cutscene/DialogTrack.h"
#include "battle/cutscene/DirectorHandler.h"
#include "battle/dev/DevAbilityPanel.h"
#include "battle/dev/DevKeys.h"
#include "battle/dev/DevMenu.h"
#include "battle/dev/InputPopup.h"
#include "engine/templates/ComponentRegistry.h"

namespace df {

void RegisterBattleComponents(ComponentRegistry& registry) {
  registry.Add<DevKeys, DevMenu, DevAbilityPanel, InputPopup>();
  registry.Add<Game, Scene_Game, Map, Warp, SkillUnit>();
  registry.Add<BaseCutScene, DirectorHandler>();
  registry.Add<CutSceneBalloon>();
  // Tracks are kept apart from components, in a service of their own, so this function also
  // changes shared state that its argument does not show. A new kind of track belongs here.
  Service<TrackKinds>().Add<CutSceneAudioTrack, ChatBalloonTrack, DialogTrack>();
}

}  // namespace df
