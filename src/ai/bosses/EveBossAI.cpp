/*
 * Runs the fight as a chain of timers. Begin finds the arenas and leads, directly or through
 * Introduce, to SetPhase, which heals her, changes the arena and has AwaitPlacedShots hold the
 * patterns back until the cannons already placed have fired. SetPattern then plays a pattern,
 * whose length sets the timer for the next, round and round. HandleDamaged breaks into that loop
 * with a new phase when her health is down to half. _phase picks the arena and the number of
 * patterns, so SetPhase sets it before it schedules anything.
 */
#include "ai/bosses/EveBossAI.h"

#include "battle/Map.h"
#include "battle/Scene_Game.h"
#include "core/camera/FollowCamera.h"
#include "core/controls/PressingButton.h"
#include "core/controls/VariableJoystick.h"
#include "core/text/Localizer.h"
#include "core/timers/WorkTimer.h"
#include "core/utility/Hierarchy.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "screens/story/SayBalloon.h"
#include "units/DroneUnit.h"
#include "units/EnemyUnit.h"
#include "units/player/PlayerUnit.h"

namespace df {
namespace {

constexpr char kPatternTimer[] = "Patterns";
constexpr char kHealTimer[] = "Heal";
constexpr char kAwaitTimer[] = "AfterShootAll";

constexpr glm::ivec2 kArenaCells[] = {{17, 8}, {13, 7}, {7, 7}};

// The story's progress once she has been met, and the last at which each scene is still to be told.
constexpr int kMetProgress = 610;
constexpr int kFirstAttackProgress = 610;
constexpr int kSecondAttackProgress = 612;
constexpr int kSecondAttackEndProgress = 613;
constexpr int kThirdAttackProgress = 614;
/// By then the turned cannons' shots have struck her.
constexpr float kAftermathTime = 3;

// The introduction, in seconds from its start.
constexpr float kDroneShotAt = 0.5f;
constexpr float kCloseUpAt = 2;
constexpr float kGreetingAt = 3;
constexpr float kFarewellAt = 5;
constexpr float kFightAt = 6.5f;
constexpr Vec3 kBalloonLift{0, 50, 0};
constexpr Vec2 kFirstMeetingView{0, -130};

constexpr float kPhaseEndShare = 0.5f;
constexpr float kCameraDelay = 0.1f;
constexpr float kPhaseChangeTime = 1.5f;
constexpr float kHealPeriod = 0.01f;
constexpr double kHealShare = 0.03;
constexpr float kArenaDelay = 0.5f;
constexpr float kAfterSceneDelay = 0.1f;
constexpr Vec3 kCameraLift{0, 16, 0};
constexpr float kAwaitPeriod = 1;
constexpr float kFirstPatternDelay = 0.1f;
constexpr float kLaterPatternDelay = 2;
/// How far inside the arena someone is put whose floor has gone.
constexpr float kRescueInset = 20;

constexpr int kCommandClip = 0;
constexpr int kRebootClip = 1;

Scene_Game& Hub() {
  return *Scene_Game::Instance;
}

Node* FindInMap(std::string_view name) {
  Node* found = Hub().currentMap ? Utility::Search(*Hub().currentMap, name) : nullptr;
  if (!found) Log::Error("Eve's map has no \"{}\"", name);
  return found;
}

}  // namespace

void EveBossAI::Begin() {
  BossAI::Begin();
  Hunt();
  me->SetRotateTorso(false);
  FindArenas();
  if (Hub().progress >= kMetProgress) return Introduce();

  // At the first meeting the stage's dialogue introduces her, and holds the timers meanwhile.
  Hub().followCamera->SetPosition(Vec2(me->pos()) + kFirstMeetingView, true);
  SetPhase(1);
}

void EveBossAI::HandleDamaged(GameUnit* from) {
  BossAI::HandleDamaged(from);
  // The first moments of healing still find her below half, where a stray hit would skip a whole phase.
  if (!me->live || phaseChanging || _healing) return;
  // Phase 0 keeps a hit during the introduction from starting the fight early, and in the last
  // phase half health changes nothing. In phase 1, 500 of 1000 health is a share of 0.5 and begins
  // phase 2.
  if (_phase > 0 && _phase < kPhases && me->hpPer() <= kPhaseEndShare) SetPhase(_phase + 1);
}

void EveBossAI::HandleDie() {
  BossAI::HandleDie();
  Hub().followCamera->SetTarget(&Hub().player->node(), false);
}

void EveBossAI::Clear() {
  BossAI::Clear();
  // The introduction gives the controls back only at kFightAt. A fight cleared before that has to
  // do it here, or the joystick and attack button would stay off.
  if (_controlsLocked) LockControls(false);
  for (Node* cannon : std::exchange(_cannons, {})) {
    if (cannon) cannon->Destroy();
  }
}

Vec2 EveBossAI::GetCurrentPhasePos() const {
  return _phase > 0 ? _phasePos[_phase - 1] : Vec2(0);
}

glm::ivec2 EveBossAI::GetCurrentPhaseSize() const {
  // Phase 0 falls back on the last arena: it is read as 3, so index 2 gives 7 by 7 cells.
  return kArenaCells[(_phase > 0 ? _phase : kPhases) - 1];
}

Vec2 EveBossAI::GetCenterPos() const {
  // Half a cell's length per cell leads from the corner to the middle: 17 by 8 cells in phase 1
  // give 272 by 128.
  return GetCurrentPhasePos() + Vec2(GetCurrentPhaseSize()) * (kCell / 2);
}

void EveBossAI::After(float seconds, std::function<void()> work) const {
  WorkTimer::Do(seconds, WhileFighting(std::move(work)));
}

void EveBossAI::FindArenas() {
  _phase2Object = FindInMap("Phase2");
  _phase3Object = FindInMap("Phase3");
  for (Node* floor : {_phase2Object.get(), _phase3Object.get()}) {
    if (floor) floor->SetActive(false);
  }
  _cameraPoint = FindInMap("StartPosition");
  for (int i = 0; i < kPhases; ++i) {
    // A corner the map lacks is logged by FindInMap and leaves that phase's position at zero.
    if (const Node* corner = FindInMap(fmt::format("Phase{}_Start", i + 1)))
      _phasePos[i] = corner->worldPosition();
  }
}

void EveBossAI::Introduce() {
  LockControls(true);
  Hub().ShowBossGauge(false);
  After(kDroneShotAt, [] {
    Hub().drone->DestroyAnimation();
    Audio::PlayMusic("Boss_Eve");
  });
  After(kCloseUpAt, [this] { Hub().followCamera->SetTarget(&me->node(), false); });
  After(kGreetingAt, [this] {
    Node& balloon = me->sayBalloon->node();
    balloon.SetPosition(balloon.position() + kBalloonLift);
    me->Say(LocalizerUtility::L("연구원 반."));
  });
  After(kFarewellAt, [this] { me->Say(LocalizerUtility::L("건투를 빕니다.")); });
  After(kFightAt, [this] {
    LockControls(false);
    SetPhase(1);
    Hub().ShowBossGauge(true);
  });
}

void EveBossAI::LockControls(bool locked) {
  _controlsLocked = locked;
  Hub().joystick->Set(!locked);
  Hub().attackButton->SetEnabled(!locked);
}

void EveBossAI::SetPhase(int phase) {
  _phase = phase;
  _pattern = 0;
  phaseChanging = true;
  if (phase > 1) AnimateSkill(kRebootClip);
  After(kCameraDelay, [this] {
    if (_cameraPoint) Hub().followCamera->SetTarget(_cameraPoint, false);
  });
  After(kPhaseChangeTime, [this] {
    StartHealing();
    // StartHealing has already set _healing, so one guard in HandleDamaged takes over from the
    // other with no gap in which she is below half and open to another change of phase.
    phaseChanging = false;
    After(kArenaDelay, [this] { ChangeArena(); });
  });
  WorkTimer::Stop(kPatternTimer);
  AwaitPlacedShots();
}

void EveBossAI::StartHealing() {
  _healing = true;
  Repeat(kHealTimer, kHealPeriod, WhileFighting([this] {
           // With 1000 health at most, each step adds 30, so from 500 she is full after 17 steps.
           // The step that fills her also clears _healing and stops the timer.
           me->SetHp(me->hp + static_cast<int>(me->maxHp * kHealShare));
           _healing = me->hp < me->maxHp;
           if (!_healing) WorkTimer::Stop(kHealTimer);
         }));
}

void EveBossAI::ChangeArena() {
  // Phase 1 passes through unchanged. Phase 3 shrinks at once, while phase 2 waits a moment so
  // that its scene, if still to be told, is started first.
  if (_phase == 3) ShrinkArena(_phase3Object);
  if (_phase != 2) return;
  if (Hub().progress <= kSecondAttackEndProgress) Hub().PlayCutscene("SecondAttackEnd");
  After(kAfterSceneDelay, [this] {
    ShrinkArena(_phase2Object);
    if (_cameraPoint) _cameraPoint->SetPosition(_cameraPoint->position() + kCameraLift);
  });
}

void EveBossAI::ShrinkArena(Node* collapsedFloor) const {
  if (!collapsedFloor) return;
  collapsedFloor->SetActive(true);

  PlayerUnit& player = *Hub().player;
  // _phase is already the new one, so this measures the smaller arena. In phase 2, 13 by 7 cells
  // reach 208 by 112 from the middle, and the inset leaves 188 by 92. A player within that stays
  // where he is.
  const Vec2 reach = Vec2(GetCurrentPhaseSize()) * (kCell / 2) - kRescueInset;
  const Vec2 inside = glm::clamp(Vec2(player.pos()), GetCenterPos() - reach, GetCenterPos() + reach);
  player.SetPosition(inside, true);
  player.ResetValidPos();
}

void EveBossAI::AwaitPlacedShots() {
  Repeat(kAwaitTimer, kAwaitPeriod, WhileFighting([this] {
           // An empty list counts as done, so the first phase has nothing to wait for. Later the
           // old phase's shots must all be over before the list is cleared and pattern 1 is
           // scheduled.
           if (!std::ranges::all_of(_bullets, [](const std::string& key) { return WorkTimer::IsDone(key); }))
             return;
           WorkTimer::Stop(kAwaitTimer);
           _bullets.clear();
           const float delay = _phase == 1 ? kFirstPatternDelay : kLaterPatternDelay;
           WorkTimer::Do(kPatternTimer, delay, WhileFighting([this] { SetPattern(1); }), {}, false, -1, true);
         }));
}

void EveBossAI::SetPattern(int idx) {
  _pattern = idx;
  if (idx == 1) Hub().ClearItemObjects();
  // The last pattern of a phase is the one with the turned cannons, so she gives no command for
  // it, and the story may have something to tell.
  if (idx == PATTERN_MAX[_phase - 1]) {
    TellOfTurnedCannons();
  } else {
    AnimateSkill(kCommandClip);
  }
  const float length = PlayPattern(idx);
  WorkTimer::Do(kPatternTimer, length, WhileFighting([this, idx] { HandlePatternEnd(idx); }), {}, false, -1,
                true);
}

void EveBossAI::HandlePatternEnd(int idx) {
  // The remainder wraps the last pattern round to the first: in phase 1, 2 leads to 3, and 5 % 5 +
  // 1 leads to 1.
  SetPattern(idx % PATTERN_MAX[_phase - 1] + 1);
}

void EveBossAI::TellOfTurnedCannons() const {
  const auto afterwards = [this](const char* scene) {
    After(kAftermathTime, [scene] { Hub().PlayCutscene(scene); });
  };
  const int progress = Hub().progress;
  // This is read before the pattern is played, so it tells of wounds from earlier in the phase,
  // not from the shots about to come.
  const bool hurt = me->hpPer() < 1;
  // The order matters, as a progress of 610 meets the limits of both phase 1 branches: the first
  // scene takes precedence, whether she is hurt or not.
  if (_phase == 1 && progress <= kFirstAttackProgress) {
    Hub().PlayCutscene("FirstAttack");
    afterwards("FirstAttackEnd");
  } else if (_phase == 1 && progress <= kSecondAttackProgress && hurt) {
    afterwards("SecondAttack");
  } else if (_phase == 2 && progress <= kThirdAttackProgress && hurt) {
    afterwards("ThirdAttack");
  }
}

}  // namespace df
