/*
 * Carries a run from one stage to the next. SetStage fades to black, EnterStage clears the old
 * room and starts the new one behind it, and HandleStageChanged shows titles, cutscenes and
 * tutorials. Enemy deaths feed drops, kill counts and progress, and CheckPortalSpawn opens the
 * warps once the stage has nothing left to wait for. The flags _loadingNextStage and
 * _portalSpawned keep these steps from running twice.
 */
#include "battle/Scene_Game.h"

#include "battle/Map.h"
#include "battle/Stage.h"
#include "battle/Warp.h"
#include "core/camera/FollowCamera.h"
#include "core/text/LocalizedText.h"
#include "core/text/Localizer.h"
#include "data/save/GameManager.h"
#include "data/tables/ResourceStage.h"
#include "data/tables/ResourceUnit.h"
#include "engine/scene/Node.h"
#include "engine/templates/Templates.h"
#include "engine/ui/Text.h"
#include "online/screens/RankingRegisterPanel.h"
#include "screens/story/FloorInfoPanel.h"
#include "screens/story/TutorialPanel.h"
#include "units/EnemyUnit.h"
#include "units/NPCUnit.h"
#include "units/equipment/EquipmentManager.h"
#include "units/player/PlayerUnit.h"

namespace df {
namespace {

constexpr float kBossCutsceneDelay = 1;

constexpr int kCombatProgress = 5;
constexpr int kFirstCombatPage = 3;
constexpr int kSecondCombatPage = 4;
constexpr int kFloorCardProgress = 102;

/// The fields that follow a boss or a lab.
bool OpensSection(int stageId) {
  // True for the first id after a multiple of kIdsPerSection. Ids below kIdsPerFloor never count.
  return stageId >= Stage::kIdsPerFloor && stageId % Stage::kIdsPerSection == 1;
}

/// The label keeps its key, so that it follows a change of language in the middle of a stage.
void ShowTitle(Text& label, const std::string& key) {
  label.node().GetOrAdd<LocalizedText>().key = key;
  label.SetText(LocalizerUtility::L(key));
}

}  // namespace

Map* Scene_Game::LoadMap(std::string_view name) {
  const Node& source = Templates::Require(fmt::format("Maps/{}", name));
  if (currentMap) {
    // Destruction waits for the end of the frame, so the old map is switched off now to keep it
    // from acting beside the new one.
    currentMap->node().SetActive(false);
    currentMap->node().Destroy();
  }
  Node& root = Instantiate(&source, gameTransform);
  root.SetActive(true);
  currentMap = &root.Require<Map>();
  currentMap->Init(true, true);
  return currentMap;
}

void Scene_Game::HandleStageChanged(const ResourceStage& resStage) {
  ShowStageTitles(resStage);
  // The flag outlives the boss's own stage and is lowered only when a matching cutscene is found.
  // Until then, each stage change tries again.
  if (_bossClearedNow &&
      PlayCutscene("AfterBossDie", std::to_string(_clearedBossId), true, kBossCutsceneDelay)) {
    _bossClearedNow = false;
  }
  // ShowCombatTutorial raises progress to kCombatProgress, so entering this field again does not
  // repeat the pages.
  if (resStage.id == Stage::kFirstField && progress < kCombatProgress) ShowCombatTutorial();

  const SaveData& saved = GameManager::Get().data.saveData;
  if (resStage.id == Stage::kFirstLab && saved.clearRecord > 0 && !saved.rankingRegistered) {
    rankingRegisterPanel->Show(timeScore);
  }
}

void Scene_Game::ShowStageTitles(const ResourceStage& resStage) {
  const std::string unnamed = resStage.isEvent ? "Event Stage" : fmt::format("Stage {0}", resStage.id);
  const std::string depth = fmt::format("지하 {0}층", resStage.id / Stage::kIdsPerFloor);
  ShowTitle(*stageText, resStage.name.empty() ? unnamed : resStage.name);
  ShowTitle(*floorText, resStage.floor.empty() ? depth : resStage.floor);
}

// The battle stays paused across both pages: closing the first opens the second, and only closing
// that one resumes. _pendingWork owns both callbacks, so a hard Clear drops them.
void Scene_Game::ShowCombatTutorial() {
  SetProgress(kCombatProgress);
  SetPaused(true);
  tutorialPanel->Show(kFirstCombatPage, _pendingWork->Owned([this] {
    tutorialPanel->Show(kSecondCombatPage, _pendingWork->Owned([this] { SetPaused(false); }));
  }));
}

void Scene_Game::HandleEnemyDead(EnemyUnit* enemy) {
  const ResourceUnit& row = *enemy->resUnit;
  // A missing DropItem reads as -1, so neither that nor 0 drops anything.
  if (const int item = row.GetValueInt("DropItem", -1); item > 0) {
    CreateItem(enemy->node().position(), item, enemy->node().position(), true);
  }
  stage->HandleEnemyDead(enemy);

  if (EquipmentManager::Instance().HasValue("KillHpPer")) {
    // Counted before UpdatePlayer, so that the refreshed player can reflect this kill.
    ++killEnemyCountAfterKillHp;
    EquipmentManager::Instance().UpdatePlayer();
  }
  if (row.boss) {
    PlayCutscene("BossDieEnd", std::nullopt, true, kBossCutsceneDelay);
    // Remembered for the next stage, where HandleStageChanged looks up AfterBossDie by this boss's
    // id.
    _bossClearedNow = true;
    _clearedBossId = row.id;
  }
  if (const int reached = row.GetValueInt("SetProgress", -1); reached > 0) SetProgress(reached);
}

void Scene_Game::SetProgress(int v) {
  // Set before the save and the refreshes below, which should see the new value.
  progress = v;
  GameManager::Get().SaveData(true);
  if (stage) stage->RefreshCustomWarps();
  for (NPCUnit* npc : npcs) {
    if (!npc) continue;
    npc->RefreshProgressCondition();
    npc->RefreshDialogNoti();
  }
}

void Scene_Game::CheckPortalSpawn() {
  // The portal waits for a cleared stage, for all energy to be picked up and for the NPCs to be
  // visited. After it opens, further calls do nothing until EnterStage lowers the flag.
  if (!stage->cleared || _portalSpawned || !_droppedEnergies.empty() || !CheckAllNpcInteracted()) return;
  _portalSpawned = true;
  ShowPortal(true);
  GameManager::Get().SaveData(true);
}

bool Scene_Game::CheckAllNpcInteracted() const {
  // NPCs that are gone or cannot be talked to hold nothing up, and an empty list counts as done.
  return std::ranges::none_of(
      npcs, [](const NPCUnit* npc) { return npc && npc->interactionActive && !npc->visited; });
}

void Scene_Game::ShowPortal(bool show) {
  for (Warp* warp : warps) warp->Set(show);
  if (stage) stage->SetCustomWarps(show);
}

void Scene_Game::SetStage(int stageId) {
  if (_loadingNextStage || _gameOver) return;
  // Leaving an end stage wins the run, whatever stageId was asked for.
  if (stage->resStage->end) return GameOver(true);
  if (!Stage::CanLoad(stageId)) return;

  player->Idle();
  ClonedPlayerDo([](PlayerUnit& clone) { clone.Idle(); }, true);
  // Raised before the fade begins and lowered only when the view is back, so a second warp or a
  // click on pause in between is ignored.
  _loadingNextStage = true;
  ShowBlack(true, Owned([this, stageId] {
              // Even a stage that fails halfway must not leave the game waiting behind a black screen.
              Guard("stage change", [&] { EnterStage(stageId); });
              ShowBlack(false, Owned([this] { _loadingNextStage = false; }));
            }));
}

void Scene_Game::EnterStage(int stageId) {
  _portalSpawned = false;
  // Must come before stage->Init, or the units that the new stage spawns would be swept away with
  // the old ones.
  Clear(false);
  ClearWorldObjects();
  // The view's shift belonged to the room left behind; the new one comes in centred on Van.
  followCamera->SetOffset(Vec2(0));
  if (stage->Init(stageId, stage->id)) stage->Start();
  // A stage may already count as cleared on arrival, and then its portal opens at once.
  CheckPortalSpawn();
  // Behind the black, the room is framed at once: it comes in with its enemies in view, rather than the view
  // gliding after them.
  CheckTarget();
  KeepTheFocusInView();
  followCamera->ForceUpdate();
  if (OpensSection(stageId) && progress >= kFloorCardProgress) floorInfoPanel->Show();
}

void Scene_Game::NextStage() {
  if (stage->resStage->end) return;
  const int lastId = ResourceStage::GetAll().back()->id;
  // Gaps in the ids are stepped over: from 12, with no row for 13, it goes on to 14. The last row
  // must have the highest id, and when nothing can be loaded the stage stays as it is.
  for (int id = stage->id + 1; id <= lastId; ++id) {
    if (ResourceStage::Get(id) && Stage::CanLoad(id)) return SetStage(id);
  }
}

}  // namespace df
