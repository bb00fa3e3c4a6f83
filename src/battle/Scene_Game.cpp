/*
 * Binds the battle hub to its scene and drives the run frame by frame. Describe hands the hub's
 * fields and button operations to the engine by name, and Awake then sets up the interface from
 * those bound objects and offers the hub to other code as Instance. From then on IsRunning is the
 * gate: Update and FixedUpdate do nothing until a run is on, unpaused, with a living player and
 * time left. The steps they call share the hub's state.
 */
#include "battle/Scene_Game.h"

#include "battle/Stage.h"
#include "battle/Warp.h"
#include "core/camera/FollowCamera.h"
#include "core/controls/PressingButton.h"
#include "core/controls/VariableJoystick.h"
#include "core/utility/Interface.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "online/screens/RankingRegisterPanel.h"
#include "screens/hud/ChargePanel.h"
#include "screens/hud/GameOverPanel.h"
#include "screens/hud/Gauge.h"
#include "screens/hud/GetInstantItemPanel.h"
#include "screens/hud/InteractionGauge.h"
#include "screens/hud/LerpText.h"
#include "screens/hud/PausePanel.h"
#include "screens/lab/LabPanel.h"
#include "screens/lobby/SettingsPanel.h"
#include "screens/story/CenterText.h"
#include "screens/story/DialogPanel.h"
#include "screens/story/FloorInfoPanel.h"
#include "screens/story/TutorialPanel.h"
#include "screens/widgets/NoticeTurns.h"
#include "units/DroneUnit.h"
#include "units/player/PlayerUnit.h"

namespace df {

// Both are defaulted here rather than in the header because the header only forward-declares
// Stage. Destroying the unique_ptr to it needs the full type, which Stage.h supplies above.
Scene_Game::Scene_Game() = default;
Scene_Game::~Scene_Game() = default;

// Splits the fields into three groups. A field or method that is not listed in them or here cannot
// be reached by name through Fields.
void Scene_Game::Describe(Fields& fields) {
  DescribeWorld(fields);
  DescribeHud(fields);
  DescribePanels(fields);
  fields("testMode", testMode);

  fields.Operation("SetPaused", &Scene_Game::SetPaused);
  fields.Operation("OnClickPause", &Scene_Game::OnClickPause);
  fields.Operation("OnClickAttack", &Scene_Game::OnClickAttack);
  fields.Operation("OnChargeEnd", &Scene_Game::OnChargeEnd);
  fields.Operation("OnClickReload", &Scene_Game::OnClickReload);
  fields.Operation("OnClickLaser", &Scene_Game::OnClickLaser);
  fields.Operation("OnClickNpcButton", &Scene_Game::OnClickNpcButton);
  fields.Operation("OnClickCutSceneSkip", &Scene_Game::OnClickCutSceneSkip);
  // StartCutscene is overloaded, so the cast picks the version without arguments, which begins a
  // boss's entrance. Without it the compiler could not tell which address is meant.
  fields.Operation("StartCutscene", static_cast<void (Scene_Game::*)()>(&Scene_Game::StartCutscene));
  fields.Operation("EndCutscene", &Scene_Game::EndCutscene);
}

void Scene_Game::DescribeWorld(Fields& fields) {
  fields("gameTransform", gameTransform);
  fields("player", player);
  fields("drone", drone);
  fields("clonedPlayers", clonedPlayers);
  fields("warps", warps);
  fields("mainCamera", mainCamera);
  fields("followCamera", followCamera);
  fields("blurSource", blurSource);
  fields("blackField", blackField);
  fields("sideBlacks", sideBlacks);
  fields("enemyTemplate", enemyTemplate);
  fields("npcTemplate", npcTemplate);
  fields("droneTemplate", droneTemplate);
  fields("droppedItemTemplate", droppedItemTemplate);
  fields("warningAreaTemplate", warningAreaTemplate);
  fields("toHideObjects", toHideObjects);
  fields("zeroConfig", zeroConfig);
  fields("dialogConfig", dialogConfig);
  fields("normalConfig", normalConfig);
}

void Scene_Game::DescribeHud(Fields& fields) {
  fields("canvasTransform", canvasTransform);
  fields("canvasGroup", canvasGroup);
  fields("black", black);
  fields("cutSceneCanvas", cutSceneCanvas);
  fields("stageText", stageText);
  fields("floorText", floorText);
  fields("energyText", energyText);
  fields("bossGauge", bossGauge);
  fields("bossName", bossName);
  fields("bossGaugeGroup", bossGaugeGroup);
  fields("noxMaskGauge", noxMaskGauge);
  fields("noxMaskLiveIcon", noxMaskLiveIcon);
  fields("noxMaskDeadIcon", noxMaskDeadIcon);
  fields("timer", timer);
  fields("timerTextGroup", timerTextGroup);
  fields("minuteTimerText", minuteTimerText);
  fields("timerText", timerText);
  fields("milliTimerText", milliTimerText);
  fields("joystick", joystick);
  fields("rightButtonGroup", rightButtonGroup);
  fields("attackButton", attackButton);
  fields("attackButtonIcon", attackButtonIcon);
  fields("npcButton", npcButton);
  fields("quickReloadButton", quickReloadButton);
  fields("laserButton", laserButton);
  fields("interactionGauge", interactionGauge);
  fields("chargePanel", chargePanel);
  fields("centerText", centerText);
}

void Scene_Game::DescribePanels(Fields& fields) {
  fields("gameOverPanel", gameOverPanel);
  fields("pausePanel", pausePanel);
  fields("settingsPanel", settingsPanel);
  fields("labPanel", labPanel);
  fields("dialogPanel", dialogPanel);
  fields("tutorialPanel", tutorialPanel);
  fields("floorInfoPanel", floorInfoPanel);
  fields("getInstantItemPanel", getInstantItemPanel);
  fields("rankingRegisterPanel", rankingRegisterPanel);
}

// Needs the scene's bindings in place, since the canvas, camera, lab panel and joystick are used
// here without a check.
void Scene_Game::Awake() {
  Instance = this;
  Utility::RegisterScaling(*canvasTransform, *mainCamera);
  labPanel->node().SetActive(false);
  // Set while the panel is hidden, so the panel can be found through Instance before it is first
  // opened.
  LabPanel::Instance = labPanel;
  for (Node* hidden : toHideObjects) hidden->SetActive(false);
  SetBlurEnabled(false);
  joystick->Set(true);
  // Both notices hooks get functions instead of values, so each call reads the hub's state at that
  // moment. A pause that begins long after Awake is still seen.
  NoticeTurns::SetDimmer(Owned([this] { return DimsTheScreen(); }));
  NoticeTurns::SetKeptInSight(Owned([this] { return KeptInSightOfNotices(); }));
}

// What lies over the battle then darkens it, or holds the player's eyes, and the notices that come and go
// wait until it has gone. The floor's card stands where an item's notice does.
bool Scene_Game::DimsTheScreen() const {
  // A hub that is switched off dims nothing, even if its pause flag is still set.
  if (!node().activeInHierarchy()) return false;
  // An unbound or emptied handle counts as not showing. A panel whose parent is switched off does
  // not show either, as the whole hierarchy is tested.
  const auto shows = [](const auto& panel) { return panel && panel->node().activeInHierarchy(); };
  // The pause panel needs no test of its own because paused() covers it.
  return paused() || shows(dialogPanel) || shows(tutorialPanel) || shows(gameOverPanel) || shows(labPanel) ||
         shows(settingsPanel) || shows(rankingRegisterPanel) || shows(floorInfoPanel);
}

// Work deferred for the present run must not fire once the hub is switched off.
void Scene_Game::OnDisable() {
  DropPendingWork();
}

// The order matters: _hasRun is tested before stage is dereferenced, as that pointer starts out
// null. A countdown at exactly 0 already counts as over.
bool Scene_Game::IsRunning() const {
  return _hasRun && stage->resStage && !_gameOver && !_paused && player->live && lifeTimer > 0;
}

void Scene_Game::Update() {
  // Loading the next stage also halts the countdown and the view's steps, so waiting costs the
  // player no time. The guard is read once per frame, so a step that ends the run does not stop
  // the steps after it until the next frame.
  if (!IsRunning() || _loadingNextStage) return;
  UpdateTimer();
  CheckTarget();
  CheckNearNpc();
  CheckConsumeExpsAvailable();
  CheckPortalSpawn();
  KeepTheFocusInView();
  KeepVanInSight();
  LetTheFightShowThroughTheControls();
}

void Scene_Game::FixedUpdate() {
  // Movement runs on the fixed step and, unlike Update, this guard does not look at
  // _loadingNextStage.
  if (IsRunning()) MoveInput();
}

}  // namespace df
