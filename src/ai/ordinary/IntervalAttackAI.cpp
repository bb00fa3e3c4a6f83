/*
 * Cycles a shooter through Attack, an optional sidestep and Idle, chained in OnActionEnd. Attack
 * only starts the SKILL animation; the shots come with the ShootSkill event, and SkillEnd ends the
 * action before its four-second limit. Row values set the timing, the fan and what a finished shot
 * leaves on the floor, which _objects tracks until Clear. AssassinAI keeps the events and the fan
 * but replaces the chain with Idle, Hide and Attack.
 */
#include "ai/ordinary/IntervalAttackAI.h"

#include "core/assets/SimpleAssetDB.h"
#include "core/timers/WorkTimer.h"
#include "engine/audio/Audio.h"
#include "engine/base/Random.h"
#include "engine/templates/Templates.h"
#include "units/EnemyUnit.h"

namespace df {
namespace {

/// The animation ends an attack sooner.
constexpr float kLongestAttack = 4;
/// Just above the floor and its decals.
constexpr float kPuddleDepth = 99.99f;

constexpr float kAssassinIdleTime = 2;
constexpr float kAssassinHideTime = 2;
constexpr float kAssassinAttackTime = 3;
constexpr int kAmbushLeft = -230, kAmbushRight = 170, kAmbushBottom = -129, kAmbushTop = 71;

}  // namespace

IntervalAttackAI::IntervalAttackAI(EnemyUnit& unit)
    : BaseAI(unit),
      _arrowCount(row().GetValueInt("ArrowCount", 1)),
      _arrowAngle(row().GetValueFloat("ArrowAngle", 0)),
      _arrowDirectionToTarget(row().GetValueBool("ArrowDirectionToTarget", true)),
      _attackInterval(row().GetValueFloat("AttackInterval", 1.5f)),
      _moveAfterShoot(row().GetValueFloat("MoveAfterShoot", 1)),
      _afterMoveIdleTime(row().GetValueFloat("AfterMoveIdleTime", 3)),
      _moveDistance(row().GetValueFloat("MoveDistance", 50)),
      _initialIdleTime(row().GetValueFloat("InitialIdleTime", -1)) {}

void IntervalAttackAI::Begin() {
  BaseAI::Begin();
  me->SetArrowCompleteCallback(
      Owned([this](Vec3 position, const std::string&) { OnArrowComplete(position); }));
}

void IntervalAttackAI::HandleTargetSelected() {
  BaseAI::HandleTargetSelected();
  if (state() == State::Idle)
    WorkTimer::Do(_initialIdleTime, Owned([this] { Do(State::Attack, kLongestAttack); }));
}

void IntervalAttackAI::OnActionStart(AIAction action) {
  if (action.state == State::Idle) me->Idle();
  if (action.state == State::Move) RandomMoveToAvailable(_moveDistance);
  if (action.state == State::Attack) {
    me->Idle();
    FlipToTarget();
    Animate("SKILL");
  }
}

void IntervalAttackAI::OnActionEnd(AIAction action) {
  if (action.state == State::Attack) {
    // When the sidestep is skipped, the rest of _afterMoveIdleTime follows the shots directly.
    _moveAfterShoot > 0 ? Do(State::Move, _moveAfterShoot) : Do(State::Idle, _afterMoveIdleTime);
  } else if (action.state == State::Move) {
    me->Stop();
    FlipToTarget();
    Do(State::Idle, _afterMoveIdleTime);
  } else if (action.state == State::Idle) {
    // _attackInterval is only the wait between looks for a target; once there is one,
    // _afterMoveIdleTime sets the pause between attacks.
    me->target ? Do(State::Attack, kLongestAttack) : Do(State::Idle, _attackInterval);
  }
}

void IntervalAttackAI::HandleEvent(const std::string& eventName) {
  if (eventName == "ShootSkill") ShootFan();
  if (eventName == "SkillEnd") EndAction();
}

void IntervalAttackAI::ShootFan() {
  FlipToTarget();
  // Three shots over 30 degrees are 15 apart and leave at -15, 0 and 15. The max keeps the divisor
  // at 1 for a single shot.
  const float gap = _arrowAngle / static_cast<float>(std::max(_arrowCount - 1, 1));
  for (int i = 0; i < _arrowCount; ++i) {
    me->ShootSkill(static_cast<float>(i) * gap - _arrowAngle / 2, _arrowDirectionToTarget);
  }
}

void IntervalAttackAI::OnArrowComplete(Vec2 position) {
  if (row().HasValue("ArrowCompletePrefab")) {
    const Node* source = SimpleAssetDB::GetTemplate(row().GetValueText("ArrowCompletePrefab"));
    // A template that can't be found skips the sound as well.
    if (!source) return;
    Node& puddle = Instantiate(source, me->node().parent(), Vec3(position, kPuddleDepth));
    puddle.SetActive(true);
    std::erase(_objects, nullptr);
    _objects.emplace_back(&puddle);
  }
  Audio::Play(row().GetValueText("ArrowCompleteSound"));
}

void IntervalAttackAI::Clear() {
  for (Node* object : std::exchange(_objects, {})) {
    if (object) object->Destroy();
  }
}

void AssassinAI::Begin() {
  IntervalAttackAI::Begin();
  Do(State::Idle, kAssassinIdleTime);
}

void AssassinAI::OnActionStart(AIAction action) {
  if (action.state == State::Idle) me->Idle();
  if (action.state == State::Hide) me->Hide();
  if (action.state == State::Attack) Ambush();
}

void AssassinAI::Ambush() {
  // Moves before Appear, so that the unit shows itself at the new spot and not where it hid.
  me->SetPosition({Random::Range(kAmbushLeft, kAmbushRight), Random::Range(kAmbushBottom, kAmbushTop)}, true);
  me->Appear();
  // Without a target it appears but starts no animation, and Idle follows when the 3 s are up.
  if (!me->target) return;
  FlipToTarget();
  Animate("SKILL");
}

void AssassinAI::OnActionEnd(AIAction action) {
  // The tests read the action that ended, passed in as a copy, so the Do in one can't set off the
  // next.
  if (action.state == State::Idle) Do(State::Hide, kAssassinHideTime);
  if (action.state == State::Hide) Do(State::Attack, kAssassinAttackTime);
  if (action.state == State::Attack) Do(State::Idle, kAssassinIdleTime);
}

}  // namespace df
