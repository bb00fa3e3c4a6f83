/*
 * Carries out the commands that stand between a dialogue's text lines. RunCommand tells
 * DialogPanel::Next whether to go on at once: fades, sleeps and warnings return false and call
 * Next themselves when they are done, and the rest act immediately through RunInstantCommand.
 * Callbacks of the waiting commands belong to _wait, so they lapse once the script moves on.
 * _holdsOverlay records that the black overlay is in use, which lets ClearOverlay lift it when a
 * script is cut short. The ending cutscene is the exception, for it closes the panel and never
 * returns to the script.
 */
#include "screens/story/DialogPanel.h"

#include <algorithm>

#include "battle/Game.h"
#include "battle/Map.h"
#include "battle/Scene_Game.h"
#include "battle/Stage.h"
#include "core/Colors.h"
#include "core/camera/FollowCamera.h"
#include "core/utility/Conversions.h"
#include "core/utility/Delay.h"
#include "core/utility/Hierarchy.h"
#include "data/save/GameManager.h"
#include "data/tables/ResourceDialog.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "screens/lobby/Scene_Lobby.h"
#include "units/DroneUnit.h"
#include "units/player/PlayerUnit.h"

namespace df {
namespace {

constexpr float kShakeForce = 10;
constexpr float kWarningAlpha = 0.5f;
constexpr float kOverlayClearTime = 0.2f;
constexpr Vec2 kOutOfSight{10000, 10000};

/// What only dresses a scene, and is passed over by a skip. Every command that waits is among them.
constexpr std::string_view kCosmetic[] = {"ShakeCamera", "PlayFx",  "FadeOut", "FadeIn",
                                          "ChangeBlur",  "Warning", "Sleep"};

Scene_Game& Hub() {
  return *Scene_Game::Instance;
}

void SpawnAtMarker(int unitId) {
  const Node* marker = Utility::Search(*Hub().currentMap, "DialogEnemySpawn");
  if (!marker) return Log::Error("Cannot spawn {}: the map has no \"DialogEnemySpawn\"", unitId);
  Hub().SpawnEnemy(unitId, marker->position(), 0);
}

void HidePlayer() {
  PlayerUnit& player = *Hub().player;
  // The camera is set before the player is moved, as it takes its place from where he still
  // stands.
  Hub().followCamera->SetPosition(Vec2(player.node().position()), true);
  player.SetPosition(kOutOfSight, false);
}

/// The next run starts from the first lab, even when the game is quit at the lobby. Only the first clear's
/// time is kept.
void ClearGame() {
  SaveData& saved = GameManager::Get().data.saveData;
  saved.lastLabStage = Hub().lastLabStageId = Stage::kFirstLab;
  // A record of 0 or less counts as none. After a first clear at 1800, a later one at 1500 leaves
  // 1800 in place.
  if (saved.clearRecord <= 0) saved.clearRecord = Hub().timeScore;
  GameManager::Get().SaveData(true);
  Game::Instance->SetLobby(false);
  if (Scene_Lobby::Instance) Scene_Lobby::Instance->OfferRankingAfterIntro();
}

}  // namespace

bool DialogPanel::RunCommand(const std::string& action, const std::string& argument, bool toEnd) {
  // Leaving out the waiting commands lets a skip run through in one go, while commands that change
  // the game, such as SpawnEnemy or SetProgress, still take effect.
  if (toEnd && std::ranges::count(kCosmetic, action) > 0) return true;

  if (action == "FadeIn" || action == "FadeOut") {
    Fade(action == "FadeOut", Utility::ToFloat(argument));
  } else if (action == "Sleep") {
    Utility::WorkTimer(Utility::ToFloat(argument), Resumption());
  } else if (action == "Warning") {
    FlashWarning(Utility::ToFloat(argument));
  } else if (action == "PlayCutscene") {
    PlayEnding(argument);
  } else {
    RunInstantCommand(action, argument);
    return true;
  }
  return false;
}

void DialogPanel::RunInstantCommand(const std::string& action, const std::string& argument) {
  Scene_Game& game = Hub();
  const int number = Utility::ToInt(argument);
  if (action == "ShakeCamera") {
    game.followCamera->Shake(kShakeForce, true, true, number);
  } else if (action == "ChangeBlur") {
    game.SetBlurConfig(number);
  } else if (action == "PlayFx") {
    Audio::Play(argument);
  } else if (action == "PlayMusic") {
    Audio::PlayMusic(argument);
    // Lifts the quiet volume that the dialogue's opening gave the battle music.
    SetMusicVolume(1);
  } else if (action == "SpawnEnemy") {
    SpawnAtMarker(number);
  } else if (action == "PickYorx") {
    game.player->PickYorx(argument == "1");
  } else if (action == "KillYorx") {
    game.drone->DestroyAnimation();
  } else if (action == "HidePlayer") {
    HidePlayer();
  } else if (action == "HealPlayerHP") {
    game.player->SetHp(game.player->maxHp);
  } else if (action == "SetProgress") {
    game.SetProgress(number);
  } else if (action == "SetLocked") {
    SetLocked(argument == "1");
  } else if (action == "GameClear") {
    ClearGame();
  } else {
    Log::Error("Dialog {} has the unknown command \"{}\"", _resDialog->id, action);
  }
}

void DialogPanel::Fade(bool toBlack, float time) {
  _holdsOverlay = true;
  const Action onFaded = _wait->Owned([this, toBlack] {
    // A finished fade to black still holds the overlay; a finished fade back has let it go.
    _holdsOverlay = toBlack;
    Next(false);
  });
  Hub().ShowBlack(toBlack, onFaded, time, 1, toBlack);
}

void DialogPanel::FlashWarning(float time) {
  const Action onGone = _wait->Owned([this] {
    Hub().black->color = Colors::black;
    _holdsOverlay = false;
    Next(false);
  });
  // Half of the time goes to the rise and half to the fall: a warning of 1 second peaks after 0.5.
  const Action onPeak =
      _wait->Owned([onGone, time] { Hub().ShowBlack(false, onGone, time / 2, kWarningAlpha, false); });
  _holdsOverlay = true;
  Hub().black->color = Colors::warningRed;
  Hub().ShowBlack(true, onPeak, time / 2, kWarningAlpha, false);
}

/// For a script that is cut short, and so never gets to the command that would have lifted the overlay.
void DialogPanel::ClearOverlay() {
  if (!std::exchange(_holdsOverlay, false)) return;
  // Read before the colour is replaced, since that assignment overwrites the alpha as well.
  const float alpha = Hub().black->color.a;
  Hub().black->color = Colors::black;
  Hub().ShowBlack(false, nullptr, kOverlayClearTime, alpha);
}

void DialogPanel::PlayEnding(const std::string& trigger) {
  node().SetActive(false);
  // Hide drops the script together with its end callback, so from here ClearGame is what finishes
  // the run.
  Hide();
  Hub().canvasGroup->alpha = 0;
  if (Hub().PlayCutscene("Trigger", trigger, true, 0, [] { ClearGame(); })) return;
  Log::Error("Stage {} has no cutscene for the trigger \"{}\"", Hub().stage->id, trigger);
  ClearGame();
}

}  // namespace df
