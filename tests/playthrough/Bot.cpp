#include "playthrough/Bot.h"

#include <array>
#include <thread>

#include "ai/bosses/EveBossAI.h"
#include "ai/ordinary/PylonAI.h"
#include "battle/Game.h"
#include "battle/Map.h"
#include "battle/Scene_Game.h"
#include "battle/Stage.h"
#include "engine/base/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "online/screens/RankingRegisterPanel.h"
#include "playthrough/LabVisit.h"
#include "playthrough/Shelter.h"
#include "screens/hud/GameOverPanel.h"
#include "screens/lab/LabPanel.h"
#include "screens/story/DialogPanel.h"
#include "screens/story/TutorialPanel.h"
#include "support/Harness.h"
#include "units/EnemyUnit.h"
#include "units/NPCUnit.h"
#include "units/damage/BuffManager.h"
#include "units/equipment/EquipmentManager.h"
#include "units/pickups/DroppedItem.h"
#include "units/player/PlayerUnit.h"

namespace df {
namespace {

constexpr int kReactionFrames = 4;
/// A quarter of a second, as long as a person takes to see and answer.
constexpr int kStrangersReactionFrames = 15;
constexpr float kFightingRange = 150;
constexpr float kBossRange = 200;
constexpr float kOpenFireRange = 260;
/// Shots that graze a corner never arrive; after this many seconds of that, the bot closes in.
constexpr double kStallTime = 4;
constexpr float kPointBlankRange = 60;
/// Of how far the gun shoots: it stands well inside that.
constexpr float kShareOfReach = 0.8f;
constexpr float kArrivalDistance = 6;
/// A tap during the fade would begin it again.
constexpr float kLobbyFadeTime = 1;
/// How long a stranger looks round a room, and stops at a box before and after opening it.
constexpr double kLookingRound = 3;
constexpr double kAtABox = 2;

Scene_Game& Hub() {
  return *Scene_Game::Instance;
}

void SignRanking(const RankingRegisterPanel& form, Hands& hands, Harness& game) {
  // The database answers in real time, which the game's frames outrun.
  if (!form.registerButton->interactable) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  if (!form.nameInput->text.empty()) return hands.Tap(form.registerButton->node());
  hands.Tap(form.nameInput->node());
  game.Type("Bot");
}

/// Whoever the gun is aimed at, or else the nearest.
const EnemyUnit* ChooseEnemy() {
  const auto* aimedAt = dynamic_cast<const EnemyUnit*>(Hub().player->target.get());
  if (aimedAt && aimedAt->live && !aimedAt->hide) return aimedAt;
  return Hub().FindNearestTarget(Hub().player->pos(), {}, 0, -1, false);
}

/// What is dropped in the middle of a boss fight is meant to be fetched.
const DroppedItem* FindSupplies() {
  for (const DroppedItem* item : Hub().gameTransform->GetAllInChildren<DroppedItem>()) {
    if (item->type == DroppedItem::Type::Item && !item->isEaten()) return item;
  }
  return nullptr;
}

bool IsPylon(const EnemyUnit& enemy) {
  return dynamic_cast<const PylonAI*>(enemy.ai.get());
}

/// Whether the enemy stands under a shield, and whether a pylon that gives it is on the screen meanwhile.
Pursuit ShieldedPursuit(const EnemyUnit& enemy) {
  if (IsPylon(enemy)) return Pursuit::Pylon;
  if (!enemy.buffManager->Has(EnemyUnit::kPylonBuff) && !enemy.buffManager->Has(EnemyUnit::kPylonObjectBuff))
    return Pursuit::Fighting;
  const Affine toScreen = Hub().mainCamera->WorldToScreen();
  const bool pylonInView = std::ranges::any_of(Hub().enemies, [&](const EnemyUnit* other) {
    return other && other->live && IsPylon(*other) &&
           Bounds{Vec2(0), Screen::size()}.Contains(toScreen.Apply(other->GetCenter()));
  });
  return pylonInView ? Pursuit::ShieldedNearPylon : Pursuit::Shielded;
}

}  // namespace

const char* NameOf(Pursuit pursuit) {
  static constexpr std::array kNames{"screens", "talking",  "waiting", "boxes",    "pickups",    "exit",
                                     "closing", "fighting", "pylon",   "shielded", "seen-pylon", "boss"};
  static_assert(kNames.size() == static_cast<std::size_t>(Pursuit::kCount));
  return kNames.at(static_cast<std::size_t>(pursuit));
}

Bot::Bot(Harness& game, GearTaste& taste, bool stranger)
    : _game(game), _hands(game), _taste(taste), _stranger(stranger) {}

void Bot::Act() {
  if (AnswerScreens()) return;
  const PlayerUnit& player = *Hub().player;
  if (Hub().paused() || Hub().loadingNextStage() || !player.live || player.interacting()) {
    _pursuit = player.interacting() ? Pursuit::Boxes : Pursuit::Waiting;
    return Hold(Vec2(0), false);
  }
  if (_stranger && Linger()) return;
  const EnemyUnit* enemy = Hub().attackable ? ChooseEnemy() : nullptr;
  enemy ? Fight(*enemy) : RunErrand();
}

bool Bot::CloseStrayScreen() {
  const Scene_Game& hub = Hub();
  // These have close buttons of their own, and more to do than closing.
  if (hub.labPanel->isActiveAndEnabled() || hub.rankingRegisterPanel->isActiveAndEnabled()) return false;
  for (const char* button :
       {"Popup/Window/Answers/No", "Popup/Window/Answers/Ok", "Close", "PausePanel/Window/Resume"}) {
    if (const Node* showing = _game.FindShowingIfAny(button)) {
      _hands.Tap(*showing);
      return true;
    }
  }
  return false;
}

bool Bot::AnswerScreens() {
  const Scene_Game& hub = Hub();
  _pursuit = hub.dialogPanel->isActiveAndEnabled() || hub.tutorialPanel->isActiveAndEnabled()
                 ? Pursuit::Talking
                 : Pursuit::Screens;
  if (CloseStrayScreen()) {
    return true;
  } else if (hub.rankingRegisterPanel->isActiveAndEnabled()) {
    // Over the battle as a run starts in the first lab, or over the lobby just after the ending.
    SignRanking(*hub.rankingRegisterPanel, _hands, _game);
  } else if (Game::Instance->IsLobby()) {
    _hands.Tap(_game.Find("Lobby/StartArea"));
    _hands.Wait(kLobbyFadeTime);
  } else if (hub.gameOverPanel->isActiveAndEnabled()) {
    // The story ends in a scene and the lobby, never in a won run.
    if (_game.Find("GameOverPanel/Verdict").Get<Text>()->text == "임무 완수")
      Log::Error("The run was won on stage {} without its ending", hub.stage->id);
    _hands.Tap(_game.Find("GameOverPanel/Retry"));
    if (!hub.gameOverPanel->isActiveAndEnabled()) ++_deaths;
  } else if (hub.tutorialPanel->isActiveAndEnabled()) {
    _hands.Tap(hub.tutorialPanel->close->node());
  } else if (hub.dialogPanel->isActiveAndEnabled()) {
    _hands.Tap(_game.Find("DialogPanel/TapArea"));
  } else if (hub.labPanel->isActiveAndEnabled()) {
    _taste.VisitLab(*hub.labPanel, _hands);
  } else {
    return false;
  }
  return true;
}

void Bot::Fight(const EnemyUnit& enemy) {
  const PlayerUnit& player = *Hub().player;
  _footwork.Look(nullptr);
  _pursuit = enemy.resUnit->boss ? Pursuit::Boss : Pursuit::Fighting;
  if (const DroppedItem* supplies = enemy.resUnit->boss ? FindSupplies() : nullptr)
    return Hold(_footwork.Approach(supplies->node().position()), player.target);
  if (const auto* eve = dynamic_cast<const EveBossAI*>(enemy.ai.get());
      eve && eve->phase() == EveBossAI::kPhases)
    return Hold(_footwork.StepTo(FindShelter(*eve)), player.target);
  // A short barrel makes it close in.
  const auto reach =
      static_cast<float>(player.arrowRange + EquipmentManager::Instance().GetValueSum("ArrowRange"));
  const float range = std::min(enemy.resUnit->boss ? kBossRange : kFightingRange, kShareOfReach * reach);
  // A boss that never moves shoots from all sides, and the middle of the room leaves most ways to dodge.
  if (enemy.resUnit->boss && enemy.speed == 0)
    return Hold(_footwork.KeepDistance(Hub().currentMap->bounds().center(), 0), player.target);
  const bool stalled = IsFightStalled();
  const bool inSight =
      Hub().CanShoot(&enemy) &&
      player.Distance(&enemy) < (stalled ? kPointBlankRange : std::min(kOpenFireRange, reach));
  if (!enemy.resUnit->boss) _pursuit = ShieldedPursuit(enemy);
  if (!inSight && !enemy.resUnit->boss) _pursuit = Pursuit::Approaching;
  const Vec2 direction = inSight ? _footwork.KeepDistance(enemy.pos(), stalled ? kPointBlankRange : range)
                                 : _footwork.Approach(enemy.pos());
  Hold(direction, player.target || player.objectTarget);
}

bool Bot::Linger() {
  const Stage& stage = *Hub().stage;
  if (std::exchange(_lookedRound, stage.map.id()) != stage.map.id()) {
    _sawItClear = stage.cleared;
    LingerFor(kLookingRound);
  }
  if (stage.cleared && !std::exchange(_sawItClear, true)) LingerFor(kLookingRound);
  if (Time::now() >= _lingerUntil) return false;
  _pursuit = Pursuit::Waiting;
  Hold(Vec2(0), false);
  return true;
}

void Bot::LingerFor(double seconds) {
  _lingerUntil = std::max(_lingerUntil, Time::now() + seconds);
}

bool Bot::IsFightStalled() {
  int health = 0;
  for (const EnemyUnit* enemy : Hub().enemies) health += enemy ? enemy->hp : 0;
  if (std::exchange(_enemyHealth, health) != health) _enemyHealthChangedAt = Time::now();
  return Time::now() > _enemyHealthChangedAt + kStallTime;
}

void Bot::RunErrand() {
  const auto errand = _errands.Next();
  _footwork.Look(errand ? errand->exit : nullptr);
  _pursuit = !errand        ? Pursuit::Waiting
             : errand->exit ? Pursuit::Exit
             : errand->npc  ? Pursuit::Boxes
                            : Pursuit::Pickups;
  if (!errand) return Hold(_footwork.StandBy(), false);

  // Two boxes can stand side by side, and the button then offers the one that came later: that one first.
  if (const NPCUnit* near = Hub().nearNpc(); errand->npc && near && _errands.Wants(*near)) {
    // A stranger reads the box before opening it, and what it gave after.
    if (_stranger && std::exchange(_pausedAt, near->node().objectId()) != near->node().objectId())
      return LingerFor(kAtABox);
    _errands.MarkDone(near->node());
    _pursuit = Pursuit::Boxes;
    if (_stranger) LingerFor(kAtABox);
    return _hands.Tap(*Hub().npcButton);
  }
  const Vec2 goal = errand->place->worldPosition();
  if (!errand->exit && glm::distance(goal, Vec2(Hub().player->pos())) < kArrivalDistance)
    _errands.MarkDone(*errand->place);
  Hold(_footwork.Approach(goal), false);
}

void Bot::Hold(Vec2 direction, bool fire) {
  for (int frame = 0; frame < (_stranger ? kStrangersReactionFrames : kReactionFrames); ++frame) {
    _hands.Steer(direction);
    _hands.HoldFire(fire);
    _game.Step();
  }
}

}  // namespace df
