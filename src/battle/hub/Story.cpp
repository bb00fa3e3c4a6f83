/*
 * Plays the dialogues and cutscenes that a stage's table attaches to conditions such as "Start" or
 * "BossDieEnd". PlayCutscene picks the entry and passes it to ShowDialog or to the StartCutscene
 * that takes a name; both pause the battle, and their end callbacks resume it before calling the
 * caller's. The StartCutscene without arguments is the boss's entrance, which EndCutscene closes
 * when the intro dialogue finishes.
 */
#include "battle/Scene_Game.h"

#include "battle/Stage.h"
#include "battle/cutscene/BaseCutScene.h"
#include "battle/cutscene/DirectorHandler.h"
#include "core/camera/FollowCamera.h"
#include "core/utility/Conversions.h"
#include "core/utility/Delay.h"
#include "data/save/GameManager.h"
#include "data/tables/ResourceDialog.h"
#include "data/tables/ResourceStage.h"
#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/templates/Templates.h"
#include "engine/ui/FadeGroup.h"
#include "screens/story/DialogPanel.h"
#include "units/EnemyUnit.h"
#include "units/UnitController.h"
#include "units/player/PlayerUnit.h"

namespace df {
namespace {

/// A cutscene brings its own camera and plays far from the battle.
constexpr Vec3 kCutscenePosition{-10000, -10000, 0};
constexpr float kCutsceneHudFadeTime = 0.1f;
constexpr float kBossIntroHudFadeTime = 0.3f;

void RecordPlayed(int stageId, const ResourceStage::CutsceneData& entry) {
  auto& played = GameManager::Get().data.saveData.cutscenes;
  // Stage 12 with condition Start and cutscene 301 gives "Stage12_Start_301". The key is stored
  // once, however often the entry plays.
  std::string key = fmt::format("Stage{0}_{1}_{2}", stageId, entry.condition, entry.cutscene);
  if (std::ranges::find(played, key) == played.end()) played.push_back(std::move(key));
}

/// Null, with the reason logged, unless it is a cutscene that will come to an end.
const Node* FindCutsceneTemplate(std::string_view name) {
  const std::string path = fmt::format("Cutscenes/{}", name);
  const Node* source = Templates::Find(path);
  const BaseCutScene* cutscene = source ? source->Get<BaseCutScene>() : nullptr;
  if (cutscene && cutscene->IsPlayable()) return source;
  Log::Error("Cannot play \"{}\": {}", path,
             source
                 ? "it needs a BaseCutScene with a camera and a director, and a DirectorHandler beside that"
                 : "there is no such template");
  return nullptr;
}

}  // namespace

void Scene_Game::ShowDialog(int id, bool skippable, float delay, Action endCallback) {
  const ResourceDialog* dialog = ResourceDialog::Get(id);
  if (!dialog) return Log::Error("ShowDialog failed (id={0} is null)", id);

  // The battle stops at once, not after the delay, so nothing happens between the trigger and the
  // first line.
  SetPaused(true);
  const Action onEnd = Owned([this, id, endCallback = std::move(endCallback)] {
    // Resumes before the caller's callback runs, so a callback that opens another dialogue can
    // pause again and have the last word.
    FinishDialog(id);
    endCallback();
  });
  Utility::WorkTimer(delay, _pendingWork->Owned([=, this] { dialogPanel->Show(dialog, onEnd, skippable); }));
}

void Scene_Game::FinishDialog(int id) {
  SetPaused(false);
  if (stage->resStage->type != ResourceStage::Type::Boss) return;
  const auto intros = stage->resStage->GetCutscenes("Start");
  // Only the first "Start" entry is the boss's intro. If it names 301, the end of dialogue 301
  // hands the view back to the player, and other dialogues leave the camera alone.
  if (!intros.empty() && Utility::ToInt(intros.front().cutscene) == id) EndCutscene();
}

bool Scene_Game::PlayCutscene(std::string_view condition, std::optional<std::string_view> value,
                              bool checkAlreadyPlayed, float delay, Action endCallback) {
  for (const auto& entry : stage->resStage->GetCutscenes(condition)) {
    // An entry without a value fits any call, while one with a value needs an equal one, so
    // passing nullopt finds only entries without. The first fit is used and the rest are ignored.
    if (entry.value && entry.value != value) continue;
    if (checkAlreadyPlayed) RecordPlayed(stage->resStage->id, entry);
    if (entry.type == ResourceStage::CutsceneType::Dialog) {
      ShowDialog(Utility::ToInt(entry.cutscene), entry.skippable, delay, std::move(endCallback));
    } else {
      StartCutscene(entry.cutscene, entry.skippable, delay, std::move(endCallback));
    }
    return true;
  }
  return false;
}

void Scene_Game::StartCutscene(std::string_view name, bool skippable, float /*delay*/, Action endCallback) {
  const Node* source = FindCutsceneTemplate(name);
  // The callback still runs when there is nothing to play, so whatever waits for the end of the
  // cutscene goes on.
  if (!source) return endCallback();
  OnClickCutSceneSkip();  // Only one plays at a time.

  Node& instance = Instantiate(source, nullptr, kCutscenePosition);
  instance.SetActive(true);
  canvasGroup->takesTouches = false;
  ShowUI(false, kCutsceneHudFadeTime);
  mainCamera->node().SetActive(false);
  SetPaused(true);
  cutSceneCanvas->SetActive(skippable);

  // Set before Show, because FinishCutscene destroys the instance through this pointer.
  _currnetCutScene = &instance.Require<BaseCutScene>();
  _currnetCutScene->Show(Owned([this, endCallback = std::move(endCallback)] {
    if (dialogPanel->script()) dialogPanel->Hide();
    FinishCutscene();
    endCallback();
  }));
}

void Scene_Game::FinishCutscene() {
  mainCamera->node().SetActive(true);
  // The pointer is cleared as the node is destroyed, so a late click on skip finds nothing to act
  // on.
  std::exchange(_currnetCutScene, nullptr)->node().Destroy();
  SetPaused(false);
  ShowUI(true, kCutsceneHudFadeTime);
  // Touches come back only after the interface has faded in, and not if the caller's callback has
  // started another cutscene by then.
  Utility::WorkTimer(kCutsceneHudFadeTime,
                     _pendingWork->Owned([this] { canvasGroup->takesTouches = !_currnetCutScene; }));
  cutSceneCanvas->SetActive(false);
}

void Scene_Game::OnClickCutSceneSkip() {
  if (_currnetCutScene) _currnetCutScene->Skip();
}

// The boss must be first in enemies; with none there, nothing happens. Only the flag is set, not
// SetPaused, so the units are not paused and the boss can act out its entrance while the pause
// button stays blocked.
void Scene_Game::StartCutscene() {
  if (enemies.empty() || !enemies.front()) return;
  EnemyUnit& boss = *enemies.front();
  _paused = true;
  followCamera->SetTarget(&boss.node(), true);
  boss.controller->SetTrigger("SPAWN");
  ShowUI(false, kBossIntroHudFadeTime);
}

void Scene_Game::EndCutscene() {
  followCamera->SetTarget(&player->node(), false);
  _paused = false;
  ShowUI(true, kBossIntroHudFadeTime);
  ShowBossGauge(true);
}

}  // namespace df
