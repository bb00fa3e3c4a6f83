#include "battle/Scene_Game.h"

#include "ai/BaseAI.h"
#include "battle/Game.h"
#include "battle/Stage.h"
#include "core/Colors.h"
#include "core/camera/FollowCamera.h"
#include "core/controls/PressingButton.h"
#include "core/controls/VariableJoystick.h"
#include "core/text/Localizer.h"
#include "core/timers/WorkTimer.h"
#include "core/utility/Delay.h"
#include "data/save/GameManager.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "online/FirebaseManager.h"
#include "screens/hud/ChargePanel.h"
#include "screens/hud/GameOverPanel.h"
#include "screens/hud/Gauge.h"
#include "screens/hud/GetEnergyUI.h"
#include "screens/hud/InteractionGauge.h"
#include "screens/hud/LerpText.h"
#include "screens/hud/PausePanel.h"
#include "screens/lab/LabPanel.h"
#include "screens/story/DialogPanel.h"
#include "screens/story/TutorialPanel.h"
#include "units/DroneUnit.h"
#include "units/EnemyUnit.h"
#include "units/NPCUnit.h"
#include "units/equipment/EquipmentManager.h"
#include "units/pickups/DroppedItem.h"
#include "units/player/AvatarController.h"
#include "units/player/PlayerUnit.h"
#include "units/projectiles/ArrowFactory.h"

namespace df {
namespace {

constexpr int kPlayerUnit = 0;
constexpr int kDroneUnit = 10001;
constexpr int kTestEnemyUnit = 99999;
constexpr Vec3 kTestEnemyPosition{100, -32, 0};

constexpr int kNewGameProgress = -1;
/// A game that was quit before it had a gun takes the way to the first box again.
constexpr int kLastUnarmedProgress = 3;
constexpr int kUnarmedResumeProgress = 1;

constexpr float kOpeningZoom = 250;
constexpr float kIntroDelay = 1;
constexpr float kIntroFadeTime = 0.5f;
constexpr float kMoveTutorialDelay = 2;
constexpr int kMoveTutorialPage = 0;

constexpr float kWinDelay = 0.1f;
constexpr float kLossDelay = 0.5f;
constexpr float kDeathTimeScale = 0.3f;
constexpr float kDeathZoomPower = 3;
constexpr float kSettledZoomPower = 1;
constexpr float kZoomSettleTime = 1;

/// Destruction waits for the end of the frame, and what is cleared away must not act until then.
void Discard(Node& node) {
  node.SetActive(false);
  node.Destroy();
}

template <class T>
void DiscardAll(std::vector<Handle<T>>& list) {
  for (const auto& item : std::exchange(list, {})) {
    if (item) Discard(item->node());
  }
}

/// The saved lab, or the nearest earlier resting place when that one cannot be loaded.
int FindResumeStage(int savedLab) {
  for (const int id : {savedLab, Stage::kFirstLab}) {
    if (Stage::CanLoad(id)) return id;
  }
  return Stage::kStart;
}

}  // namespace

void Scene_Game::Init() {
  FirebaseManager::Instance().LogEvent("start_game");
  Localizer::Instance().SetCanvasRoot(&node());
  Clear(true);
  ResetPresentation();
  ShowBlack(false);
  SetPaused(false);
  EquipmentManager::Instance().Init();
  InitControls();
  InitUnits();

  if (stage) Retire(std::move(stage));
  stage = std::make_unique<Stage>();
  // Resuming puts the saved items on again, and a worn revive item grants its revives then. What the items
  // count, revives and kills, counts for one run.
  ResetRevives();
  killEnemyCountAfterKillHp = 0;
  if (!LoadSavedData()) {
    StartNewGame();
  }

  _portalSpawned = _gameOver = false;
  if (testMode) SpawnEnemy(kTestEnemyUnit, kTestEnemyPosition, 0);
  ResetControllers();
  lifeTimer = kFullTime;
  ReloadTimerText();
}

/// A run may have ended in the middle of a death, a dialogue or the pause menu.
void Scene_Game::ResetPresentation() {
  if (dialogPanel->script()) dialogPanel->Hide();
  Time::SetScale(1);
  SetBlurEnabled(false);
  SetBlurConfig(kPanelBlur);
  _blackFieldTweener.Kill();
  blackField->node().SetActive(false);
  SetPlayerAloneInTheDark(false);
  black->color = Colors::black;
  RestoreZoom();
  mainCamera->orthographicSize = kOpeningZoom;
  canvasGroup->node().SetActive(true);
  canvasGroup->alpha = 1;
  interactionGauge->Hide();
  chargePanel->node().SetActive(false);
}

void Scene_Game::InitUnits() {
  player->node().SetActive(true);
  player->Init(kPlayerUnit);
  drone->node().SetActive(true);
  drone->Init(kDroneUnit);
  drone->followTarget = player;

  int cloneIndex = 0;
  for (PlayerUnit* clone : clonedPlayers) {
    if (!clone) continue;
    clone->Init(kPlayerUnit);
    clone->SetClone(true, cloneIndex++);
    clone->node().SetActive(false);
  }
}

bool Scene_Game::LoadSavedData() {
  const SaveData saved = GameManager::Get().data.saveData;
  if (saved.lastLabStage < 0) return false;
  Log::Info("Load saved data! (stage={0}, energy={1})", saved.lastLabStage, saved.energy);

  energy = saved.energy;
  energyText->Set(energy, true);
  EquipmentManager::Instance().LoadData(saved.equipmentDatas);
  // Before the stage starts, so that a stage that takes the gun away (Van carrying Yorx) has the last word.
  SetAttackable(EquipmentManager::Instance().GetPart(ResourceEquipment::Part::FrontA) != nullptr, true);
  progress = saved.progress <= kLastUnarmedProgress ? kUnarmedResumeProgress : saved.progress;
  lastLabStageId = saved.lastLabStage;
  lastClearedStageId = saved.lastClearedStage;
  timeScore = saved.timeScore;
  playTime = saved.playTime;
  _hasRun = true;

  if (stage->Init(FindResumeStage(saved.lastLabStage), Stage::kNone)) stage->Start();
  GameManager::Get().SaveData(true);
  return true;
}

void Scene_Game::StartNewGame() {
  _hasRun = true;
  if (stage->Init(Stage::kStart, Stage::kNone)) stage->Start();
  progress = kNewGameProgress;
  MakeHypothesis();
  SetAttackable(false, true);
  joystick->node().SetActive(false);
  WorkTimer::Do(kMoveTutorialDelay, _pendingWork->Owned([this] {
    tutorialPanel->Show(kMoveTutorialPage, nullptr);
    joystick->node().SetActive(true);
  }));
}

/// The opening of a new game: the researcher stands alone in the dark, and the world comes up around him.
void Scene_Game::MakeHypothesis() {
  blackField->color = Colors::black;
  FadeBlackField(0, kIntroDelay);
  // The switch from the lobby would fade the interface in over the dark; it comes up with the room instead.
  if (Game::Instance) Game::Instance->RevealLater(kIntroDelay, kIntroFadeTime);
  player->hideGroup->alpha = 0;
  Tweens::Fade(*player->hideGroup, 1, kIntroFadeTime).SetDelay(kIntroDelay);
}

void Scene_Game::Clear(bool hard) {
  if (hard) {
    _hasRun = false;
    DropPendingWork();
    EquipmentManager::Instance().Clear();
    // The lab's cards stand for the parts just cleared: a run that ends with the lab open, as the developer
    // tools allow, must not leave it answering for parts that are gone.
    if (labPanel->node().active()) {
      labPanel->node().SetActive(false);
      SetBlurEnabled(false);
    }
    if (_controlsFade) _controlsFade->alpha = 1;
    bossGauge->node().SetActive(false);
    if (GetEnergyUI::Instance) GetEnergyUI::Instance->Clear();
    WorkTimer::ClearAll();
  }

  for (const auto& enemy : std::vector(enemies)) {
    if (!enemy) continue;
    enemy->Clear();
    if (enemy->ai) enemy->ai->Clear();
  }
  DiscardAll(enemies);
  DiscardAll(npcs);
  _nearNpc = nullptr;
  std::erase_if(drones, [hard](const Handle<DroneUnit>& extra) {
    if (extra && extra->maintain && !hard) return false;
    if (extra) Discard(extra->node());
    return true;
  });
  DiscardAll(_droppedItems);
  for (Node* area : std::exchange(_warningAreas, {})) {
    if (area) Discard(*area);
  }
  player->ClearSkillUnits();
  if (ArrowFactory::Instance) ArrowFactory::Instance->Clear();
  RequestCheckTarget();

  if (!player->live) {
    player->avatarController->SetTrigger("DIE_CANCEL");
    player->avatarController->SetBool("isDie", false);
  }
}

/// A stage change, dialogue or result that was still to come must not reach into the lobby or the next run.
void Scene_Game::DropPendingWork() {
  Retire(std::exchange(_pendingWork, std::make_unique<Object>()));
  _loadingNextStage = false;
}

void Scene_Game::SetPaused(bool v) {
  _paused = v;
  const auto apply = [v](GameUnit& unit) { v ? unit.Pause() : unit.Resume(); };
  apply(*player);
  ClonedPlayerDo(Unowned(apply), true);
  for (EnemyUnit* enemy : enemies) {
    if (enemy) apply(*enemy);
  }
  v ? WorkTimer::Pause() : WorkTimer::Resume();
}

void Scene_Game::OnClickPause() {
  // Resuming would set the battle going under whatever holds it now.
  if (_paused || _loadingNextStage || _gameOver) return;
  pausePanel->Show();
}

void Scene_Game::GameOver(bool win) {
  if (std::exchange(_gameOver, true)) return;
  Utility::WorkTimer(win ? kWinDelay : kLossDelay, _pendingWork->Owned([this, win] { ShowResult(win); }));
}

void Scene_Game::ShowResult(bool win) {
  gameOverPanel->node().BringToFront();
  gameOverPanel->Show(win, EnergyGained());
  Time::SetScale(1);
  for (const auto& enemy : std::vector(enemies)) {
    if (!enemy || !enemy->ai) continue;
    enemy->ai->Clear();
    Retire(std::move(enemy->ai));
  }
}

void Scene_Game::HandlePreGameOver() {
  if (_gameOver) return;
  followCamera->boundX = followCamera->boundY = false;
  followCamera->sizeSmoothPower = kDeathZoomPower;
  followCamera->orthographicSize = kCloseZoom;
  blackField->color = Colors::black.WithAlpha(0);
  FadeBlackField(1, 0);
  Time::SetScale(kDeathTimeScale);
}

void Scene_Game::HandleGameOverEnd() {
  followCamera->boundX = followCamera->boundY = true;
  followCamera->orthographicSize = kNormalZoom;
  WorkTimer::Do(kZoomSettleTime, Owned([this] { followCamera->sizeSmoothPower = kSettledZoomPower; }));
  if (blackField->node().active()) FadeBlackField(0, 0);
}

}  // namespace df
