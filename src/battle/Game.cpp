/*
 * Prepares the game scene and switches between its two screens, lobby and battle. Awake installs
 * the link to the saved state and loads the tables before it enters a screen. A switch first
 * disables the old screen, then activates the new one, reveals it and calls its Init. Both
 * directions share one fade, and the last screen revealed is remembered so that RevealLater can
 * repeat it.
 */
#include "battle/Game.h"

#include "battle/Scene_Game.h"
#include "battle/Stage.h"
#include "core/assets/SimpleAssetDB.h"
#include "data/BattleLink.h"
#include "data/save/GameManager.h"
#include "data/tables/ResourceEquipment.h"
#include "data/tables/ResourceStage.h"
#include "data/tables/ResourceUnit.h"
#include "engine/audio/Audio.h"
#include "engine/base/Time.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/templates/Templates.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/FadeGroup.h"
#include "screens/lobby/AchievementToast.h"
#include "screens/lobby/Scene_Lobby.h"
#include "units/equipment/EquipmentManager.h"

namespace df {
namespace {

constexpr float kEffectsVolume = 0.7f;

/// Shows the saved state what the hub and the player's equipment hold.
class HubLink final : public BattleLink {
 public:
  std::optional<Run> GetRun() const override {
    const Scene_Game* hub = Scene_Game::Instance;
    // An empty result means that there is no run, which differs from a run whose values are all
    // zero.
    if (!hub || !hub->hasRun()) return std::nullopt;
    return Run{hub->energy, hub->lastClearedStageId, hub->lastLabStageId, hub->timeScore, hub->progress};
  }

  std::vector<EquipmentData> GetOwnedEquipment() const override {
    const auto& equipment = EquipmentManager::Instance();
    std::vector<EquipmentData> owned;
    for (const BaseEquipment* item : equipment.GetAll()) {
      owned.push_back({item->id, item->level, equipment.IsEquipped(item->id)});
    }
    return owned;
  }

  /// The run goes with it, or its next save would bring the deleted data back.
  void ClearEquipment() override {
    if (Scene_Game::Instance) Scene_Game::Instance->Clear(true);
    EquipmentManager::Instance().Clear();
  }

  void ShowAchievement(int id) override {
    if (AchievementToast::Instance) AchievementToast::Instance->Show(id);
  }
};

void CreateAudioController() {
  GameManager& manager = GameManager::Get();
  // The controller is held by GameManager and not by this scene, so one that already exists is
  // kept, with its volumes untouched.
  if (manager.audioController) return;
  manager.audioController = &Instantiate(SimpleAssetDB::GetTemplate("AudioController"));
  Audio::SetCategoryVolume(AudioCategory::BGM, manager.settings.bgmOn ? 1 : 0);
  Audio::SetCategoryVolume(AudioCategory::FX, manager.settings.fxOn ? kEffectsVolume : 0);
}

}  // namespace

void Game::Describe(Fields& fields) {
  fields("lobbyScene", lobbyScene);
  fields("gameScene", gameScene);
  fields("lobbyStart", lobbyStart);
}

void Game::Awake() {
  Instance = this;
  BattleLink::Install(std::make_unique<HubLink>());
  ResourceUnit::Load();
  ResourceEquipment::Load();
  ResourceStage::Load();
  CreateAudioController();

  // Both screens are active for a moment here, until the switch below turns one of them off.
  lobbyScene->node().SetActive(true);
  gameScene->node().SetActive(true);
  lobbyStart ? SetLobby(true) : SetGame(true);
}

void Game::SetLobby(bool force) {
  _isGame = false;
  gameScene->SetEnabled(false);
  gameScene->canvasGroup->takesTouches = false;
  gameScene->SetBlurEnabled(false);
  // A battle may be left while time is slowed or stopped, and the lobby must not inherit that.
  Time::SetScale(1);

  lobbyScene->node().SetActive(true);
  gameScene->node().SetActive(false);
  Reveal(*lobbyScene->canvasGroup, force);
  lobbyScene->SetEnabled(true);
  lobbyScene->Init();
}

void Game::SetGame(bool force) {
  _isGame = true;
  lobbyScene->SetEnabled(false);
  lobbyScene->canvasGroup->takesTouches = false;

  gameScene->node().SetActive(true);
  // Only a forced switch releases the lobby; after a faded one it is merely inactive.
  if (force) lobbyScene->Release();
  lobbyScene->node().SetActive(false);
  Reveal(*gameScene->canvasGroup, force);
  gameScene->SetEnabled(true);
  gameScene->Init();
}

void Game::Reveal(FadeGroup& screen, bool atOnce, float delay, float time) {
  // An older fade has to go first, since its completion would let the screen it belongs to take
  // touches again.
  _reveal.Kill();
  _revealed = Handle(&screen);
  screen.takesTouches = atOnce;
  // The alpha is not touched on this path, nor is a starting value set for the fade; RevealLater
  // sets it to 0 before it calls.
  if (atOnce) return;
  _reveal = Tweens::Fade(screen, 1, time).SetDelay(delay).OnComplete(screen.Owned([&screen] {
    screen.takesTouches = true;
  }));
}

void Game::RevealLater(float delay, float time) {
  // Until a first switch has been made there is no screen to fade.
  if (!_revealed) return;
  _revealed->alpha = 0;
  Reveal(*_revealed, false, delay, time);
}

}  // namespace df
