#pragma once

#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"
#include "engine/render/BlurSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/tween/Tween.h"

namespace df {

class BaseCutScene;
class BaseEquipment;
class Camera;
class CenterText;
class ChargePanel;
class DialogPanel;
class DroneUnit;
class DroppedItem;
class EnemyUnit;
class FadeGroup;
class FloorInfoPanel;
class FollowCamera;
class GameOverPanel;
class GameUnit;
class Gauge;
class GetInstantItemPanel;
class Image;
class InteractionGauge;
class LabPanel;
class LerpText;
class Map;
class NPCUnit;
class PausePanel;
class PlayerUnit;
class PressingButton;
class RankingRegisterPanel;
class ResourceEvent;
class ResourceStage;
class SettingsPanel;
class SkillUnit;
class SpriteRenderer;
class Stage;
class Text;
class TutorialPanel;
class UiRect;
class VariableJoystick;
class WarningArea;
class Warp;
class WorldObject;

/// The battle hub: it holds the state of the run and everything spawned into it, and drives the run frame by
/// frame. Each heading below names the file under battle/hub/ that implements it.
class Scene_Game : public Component {
 public:
  static inline Handle<Scene_Game> Instance;

  /// The seconds on a full countdown.
  static constexpr float kFullTime = 180;
  /// Half the height of the battle camera's view, in play and close up.
  static constexpr float kNormalZoom = 180;
  static constexpr float kCloseZoom = 90;
  /// The ids that SetBlurConfig takes.
  static constexpr int kNoBlur = 0, kDialogBlur = 1, kPanelBlur = 2;

  Scene_Game();
  ~Scene_Game() override;
  void Describe(Fields& fields) override;
  void Awake() override;
  void OnDisable() override;
  void Update() override;
  void FixedUpdate() override;

  // Run

  /// Starts a run: at the saved lab, or as a new game.
  void Init();
  /// Removes what the stage spawned; when `hard`, also equipment, timers and lasting drones.
  void Clear(bool hard);
  /// False from a hard Clear until Init has restored or begun a run. Nothing of the hub is saved meanwhile.
  bool hasRun() const { return _hasRun; }
  void SetPaused(bool v);
  bool paused() const { return _paused; }
  /// A run is on, unpaused, with the player alive and time left.
  bool IsRunning() const;
  /// A pause, a dialogue, a tutorial page, the end of the run, an open panel or the floor's card lies over
  /// the battle.
  bool DimsTheScreen() const;
  /// What a notice that comes and goes must leave in sight, as boxes of the screen: Van and Yorx, a boss
  /// while it fights, and the middle of the view, where the fight is.
  std::vector<Bounds> KeptInSightOfNotices() const;
  void OnClickPause();
  void GameOver(bool win);
  /// The slow motion of the player's death, and its undoing.
  void HandlePreGameOver();
  void HandleGameOverEnd();

  // Countdown

  void RefillTimer();
  bool RefillsTheCountdown() const;
  int GetLiveEnemyCount() const;

  // Purse

  void SetStartEnergy(int v);
  void AddEnergy(int value);
  /// Pays `price` less the discount of the worn items when the purse holds that much, and says whether it
  /// did.
  bool TrySpend(int price);
  void AddEnergyCallback(Callback<void(int)> callback);
  void CreateEnergy(const Vec3& position, int value, const Vec3& targetPos);
  void RemoveEnergyObject(DroppedItem* item);
  void CreateItem(const Vec3& position, int value, const Vec3& targetPos, bool displayDrop);
  void RemoveItemObject(DroppedItem* item);
  void ClearItemObjects();
  /// Sends all dropped energy to the drone once it has landed.
  void ConsumeExps() { _consumeExp = true; }

  // StageFlow

  Map* LoadMap(std::string_view name);
  void HandleStageChanged(const ResourceStage& resStage);
  void HandleEnemyDead(EnemyUnit* enemy);
  void SetProgress(int v);
  void ShowPortal(bool show);
  void SetStage(int stageId);
  void NextStage();
  bool loadingNextStage() const { return _loadingNextStage; }

  // Spawning

  /// Null when the unit has no row, or loses the draw against its "SpawnRate".
  EnemyUnit* SpawnEnemy(int id, const Vec3& pos, int energy);
  /// These two are null when the unit has no row.
  NPCUnit* SpawnNPC(int id, const Vec3& pos);
  DroneUnit* SpawnDrone(int id, const Vec3& pos);
  void ShowEffect(const Vec3& pos, std::string_view name);
  /// What stands lower on the screen is nearer.
  static constexpr float GetZ(float y) { return y / 100; }
  void ClearWorldObjects();
  void HandleWorldObjectDestroyed(WorldObject* wo);
  WarningArea* MakeWarningArea();
  void RegisterWarningArea(WarningArea* wa);
  /// A missing template is an Error for both.
  void MakeSlowArea(std::string_view templateName, Vec2 pos, float time);
  SkillUnit& SpawnSkillUnit(std::string_view templateName, Vec2 pos);

  // Presentation

  void ShowBlack(bool show, Action onComplete = {}, float time = 0.5f, float maxAlpha = 1,
                 bool remainBlack = false);
  void ShowUI(bool show, float time);
  void ShowBossGauge(bool show);
  /// Shifts the view so that Van and what he aims at or walks to stand clear of the controls and the bars;
  /// called every frame.
  void KeepTheFocusInView();
  /// Where the interface covers the battle, in screen points: the thumbs' controls, the bars, the boss gauge.
  std::vector<Bounds> CoveredScreen() const;
  /// How far from Van, on either axis, the view can bring something in beside him, in world units.
  Vec2 ViewReach() const;
  /// The nearest enemy that the view can bring in beside Van; null for none.
  const EnemyUnit* NearestEnemyInReach() const;
  void ReloadBossGaugeHpType();
  void CameraHit(bool bigHit);
  /// Switches between the two tempos of the field music without losing the bar.
  void SetBgmState(bool slow);
  void PlayBGM(std::string_view name);
  void SetBlurEnabled(bool v);
  void SetBlurConfig(int id);
  void ZoomToNpc();
  void RestoreZoom();

  // Controls

  void MoveInput();
  /// Runs `action` on each active clone (on all of them when `force`), at once or after the clones' lag.
  void ClonedPlayerDo(const Callback<void(PlayerUnit&)>& action, bool immediately = false,
                      bool force = false);
  void OnClickAttack();
  void OnChargeEnd();
  void OnChargeAttack(float chargeRatio);
  void OnClickReload();
  void OnClickLaser();
  void SetAttackable(bool v, bool setAnimator);
  void ResetControllers();
  void ReloadAttackButtonIcon();

  // Targeting

  void RequestCheckTarget() { _requestCheckTarget = true; }
  void CheckTarget();
  /// A `way` above 0 looks only to the right and one below 0 only to the left; a range of 0 or less is
  /// unlimited.
  EnemyUnit* FindNearestTarget(const Vec3& position, std::span<const Handle<GameUnit>> except = {},
                               int way = 0, float maxRange = -1, bool checkCanShoot = true) const;
  WorldObject* FindNearestObject(const Vec3& position, int way, float maxRange) const;
  /// No wall stands between the player's muzzle and the target.
  bool CanShoot(const EnemyUnit* target) const;

  // EquipmentEffects

  void HandleEquipmentChanged(const BaseEquipment& equipment);
  void HandleEquipmentAdded(const BaseEquipment& equipment);
  void HandleEquipmentRemoved(const BaseEquipment& equipment);
  void UpdateClonedPlayerPosition();
  /// Spends a sure revive, or else a chance, of the first worn item that has one left, and names that item.
  /// Nothing when no worn item has one.
  std::optional<int> SpendRevive(bool sure);
  /// Forgets what the revive items have granted; a run starts with none.
  void ResetRevives();

  // Interaction

  void OnClickNpcButton();
  void TouchNpc(NPCUnit* npc);
  void HandleNpcClosed(int id, bool visit);
  NPCUnit* nearNpc() const { return _nearNpc; }

  // Story

  /// Pauses at once and opens the dialogue after `delay`. Without such a dialogue nothing happens.
  void ShowDialog(int id, bool skippable, float delay, Action endCallback = {});
  /// Plays the stage's first entry for this moment; false when it has none.
  bool PlayCutscene(std::string_view condition, std::optional<std::string_view> value = std::nullopt,
                    bool checkAlreadyPlayed = true, float delay = 0, Action endCallback = {});
  /// Plays the template "Cutscenes/<name>" at once. When it cannot be played, `endCallback` runs at once.
  void StartCutscene(std::string_view name, bool skippable, float delay, Action endCallback = {});
  void OnClickCutSceneSkip();
  BaseCutScene* currentCutScene() const { return _currnetCutScene; }
  /// The beginning and the end of a boss's entrance.
  void StartCutscene();
  void EndCutscene();

  // Notices that the hub accepts and has no use for.

  void AddAbilityIcon(int /*id*/) {}
  void RemoveAbilityIcon(int /*id*/) {}
  void DisableAbilityIcon(int /*id*/) {}
  void ClearAbilityIcons() {}
  void HandleGetItemClosed() {}
  void ShowNpcDialogue(NPCUnit* /*npc*/) {}
  void NpcEventProcess(NPCUnit* /*npc*/, const ResourceEvent* /*resEvent*/,
                       std::map<std::string, std::string>& /*ret*/) {}
  void ShowGetItem(int /*item*/) {}
  void ShowGetItemImpl(int /*item*/) {}

  // Developer switches

  bool showUnitState() const { return _showUnitState; }
  bool removeUI() const { return _removeUI; }
  bool invincible = false;
  /// Every run begins with a practice target.
  bool testMode = false;

  // The world and its templates, bound by the scene.

  /// The parent of everything spawned.
  Handle<Node> gameTransform;
  Handle<PlayerUnit> player;
  Handle<DroneUnit> drone;
  std::vector<Handle<PlayerUnit>> clonedPlayers;
  /// The exit, the return gate of field stages, and spares for "Warp:n" markers.
  std::vector<Handle<Warp>> warps;
  Handle<Camera> mainCamera;
  Handle<FollowCamera> followCamera;
  Handle<BlurSource> blurSource;
  /// Darkens the map behind the player.
  Handle<SpriteRenderer> blackField;
  /// Left of, right of, below and above the map.
  std::vector<Handle<SpriteRenderer>> sideBlacks;
  Handle<Node> enemyTemplate;
  Handle<Node> npcTemplate;
  Handle<Node> droneTemplate;
  Handle<Node> droppedItemTemplate;
  Handle<Node> warningAreaTemplate;
  /// Switched off when the hub wakes.
  std::vector<Handle<Node>> toHideObjects;
  BlurConfig zeroConfig;
  BlurConfig dialogConfig;
  BlurConfig normalConfig;

  // The HUD, bound by the scene.

  Handle<UiRect> canvasTransform;
  /// The whole HUD.
  Handle<FadeGroup> canvasGroup;
  Handle<Image> black;
  Handle<Node> cutSceneCanvas;
  Handle<Text> stageText;
  Handle<Text> floorText;
  Handle<LerpText> energyText;
  Handle<Gauge> bossGauge;
  Handle<Text> bossName;
  Handle<FadeGroup> bossGaugeGroup;
  Handle<Gauge> noxMaskGauge;
  Handle<Node> noxMaskLiveIcon;
  Handle<Node> noxMaskDeadIcon;
  Handle<FadeGroup> timer;
  Handle<FadeGroup> timerTextGroup;
  Handle<Text> minuteTimerText;
  Handle<Text> timerText;
  Handle<Text> milliTimerText;
  Handle<VariableJoystick> joystick;
  Handle<FadeGroup> rightButtonGroup;
  Handle<PressingButton> attackButton;
  Handle<Image> attackButtonIcon;
  Handle<Node> npcButton;
  Handle<Node> quickReloadButton;
  Handle<Node> laserButton;
  Handle<InteractionGauge> interactionGauge;
  Handle<ChargePanel> chargePanel;
  Handle<CenterText> centerText;

  // The panels, bound by the scene.

  Handle<GameOverPanel> gameOverPanel;
  Handle<PausePanel> pausePanel;
  Handle<SettingsPanel> settingsPanel;
  Handle<LabPanel> labPanel;
  Handle<DialogPanel> dialogPanel;
  Handle<TutorialPanel> tutorialPanel;
  Handle<FloorInfoPanel> floorInfoPanel;
  Handle<GetInstantItemPanel> getInstantItemPanel;
  Handle<RankingRegisterPanel> rankingRegisterPanel;

  // The state of the run. A list may hold handles that have gone empty, and may change while it is walked.

  std::unique_ptr<Stage> stage;
  Handle<Map> currentMap;
  /// In spawn order, the dead included; a boss is the first.
  std::vector<Handle<EnemyUnit>> enemies;
  std::vector<Handle<NPCUnit>> npcs;
  /// Those besides the companion.
  std::vector<Handle<DroneUnit>> drones;
  /// They enter and leave this list themselves.
  std::vector<Handle<WorldObject>> worldObjects;

  int energy = 0;
  /// What the start stage gave plus all gains; a lab sets it back to 0.
  int energySum = 0;
  int startEnergy = 0;
  /// What energySum held when the run's counting began: the start purse, or 0 at a lab.
  int energyCountedFrom = 0;
  /// The energy that the run has gathered since the start stage or the last lab.
  int EnergyGained() const { return energySum - energyCountedFrom; }
  /// The seconds left on the countdown.
  float lifeTimer = 0;
  /// The seconds spent on timed stages, which the ranking compares.
  float timeScore = 0;
  float playTime = 0;
  int progress = 0;
  /// Where a run resumes.
  int lastLabStageId = 0;
  int lastClearedStageId = 0;
  int killEnemyCountAfterKillHp = 0;
  bool attackable = false;

 private:
  friend class DevKeys;
  friend class DevMenu;

  enum class Blink { None, Yellow, Red };

  void DescribeWorld(Fields& fields);
  void DescribeHud(Fields& fields);
  void DescribePanels(Fields& fields);

  void ResetPresentation();
  void InitUnits();
  bool LoadSavedData();
  void StartNewGame();
  void MakeHypothesis();
  void DropPendingWork();
  void ShowResult(bool win);

  void UpdateTimer();
  void EndByTimeOver();
  void ReloadTimerText();
  void WarnOfTime(Color color, std::string_view emote);
  void SetTimerColor(Color color);
  void SetTimerBlink(Blink blink);

  void CheckConsumeExpsAvailable();

  void ShowStageTitles(const ResourceStage& resStage);
  void ShowCombatTutorial();
  void EnterStage(int stageId);
  void CheckPortalSpawn();
  bool CheckAllNpcInteracted() const;

  /// Fades the world's black field; while it is opaque, only the researcher stands in front of it.
  void FadeBlackField(float alpha, float delay);
  void SetPlayerAloneInTheDark(bool alone);
  void SortVan();
  void KeepVanInSight();
  /// Turns the thumbs' controls see-through while a boss, or what it fights with, lies beneath them.
  void LetTheFightShowThroughTheControls();
  bool FightUnderTheControls() const;

  void InitControls();
  bool AcceptsInput() const;
  bool PanelOverControls() const;
  void ReadSpaceKey();
  void RefreshLaserButton();
  void GrantRevives(const BaseEquipment& equipment);

  EnemyUnit* FindTargetCandidate() const;
  bool HasClearShot(const EnemyUnit& target) const;

  void CheckNearNpc();
  void FadeVanInFrontOfNearNpc();
  bool TalkIsOver();
  bool IsInReach(const NPCUnit& npc, bool wasInReach) const;
  void CompleteInteraction(NPCUnit& npc);
  void ApplyInteractionResult(NPCUnit& npc, std::string_view key, const std::string& value);

  void FinishDialog(int id);
  void FinishCutscene();

  /// Owns what is deferred on behalf of the present run.
  std::unique_ptr<Object> _pendingWork = std::make_unique<Object>();
  bool _hasRun = false;
  bool _paused = false;
  bool _gameOver = false;
  /// The view is shifted towards the boss.
  bool _framing = false;
  /// Van is drawn above a boss or its wreck that lies over him.
  bool _vanOverABoss = false;
  /// The opacity of the thumbs' controls together, apart from the settings' own.
  Handle<FadeGroup> _controlsFade;
  bool _loadingNextStage = false;
  bool _portalSpawned = false;
  bool _consumeExp = false;
  bool _requestCheckTarget = false;
  /// The attack button's press came from the keyboard.
  bool _pressSpace = false;
  /// A boss has died, and the scene that follows it has not played yet.
  bool _bossClearedNow = false;
  int _clearedBossId = 0;
  /// The last shop id given to a touched character.
  int _uniqueId = 0;
  Handle<NPCUnit> _nearNpc;
  /// Seconds until the talk button may come back after a talk.
  float _calmAfterTalk = 0;
  /// Van stands in front of whoever he can talk to, and is drawn see-through so that they stay in view.
  bool _seeThrough = false;
  Handle<BaseCutScene> _currnetCutScene;
  std::vector<Handle<DroppedItem>> _droppedEnergies;
  std::vector<Handle<DroppedItem>> _droppedItems;
  /// These and the slow areas go with the stage.
  std::vector<Handle<Node>> _warningAreas;
  Event<int> _energyCallbacks;
  /// What one item grants in a run: the first fitting grants it, and taking the item off or putting it on
  /// again changes only whether its unspent revives count.
  struct ReviveGrant {
    int sure = 0;
    int chance = 0;
    int sureSpent = 0;
    int chanceSpent = 0;

    int& Spent(bool sureOne) { return sureOne ? sureSpent : chanceSpent; }
    int Left(bool sureOne) const { return sureOne ? sure - sureSpent : chance - chanceSpent; }
  };
  std::map<int, ReviveGrant> _reviveGrants;

  Blink _timerBlink = Blink::None;
  Tween _timerTextblinking;
  Tween _bossGaugeTweener;
  Tween _cameraSequence;
  Tween _blackTweener;
  Tween _blackFieldTweener;

  bool _stopTimer = false;
  bool _showUnitState = false;
  bool _removeUI = false;
  bool _observerMode = false;
};

}  // namespace df
