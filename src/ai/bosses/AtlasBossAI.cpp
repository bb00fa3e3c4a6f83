/*
 * Runs the boss as a cycle of dash series, gun attack and earth throw. OnActionEnd leads from one
 * action to the next, and an Idle that ends there reads _pattern to choose between chasing and
 * attacking, while named events launch the dashes, fire the shots and close each series. The
 * scene's world objects serve as amplifiers: their fall raises _phase, which removes shields,
 * lengthens the dash series and adds attacks. The damage handler uses their count both to weaken
 * hits and to pass wear on to them.
 */
#include "ai/bosses/AtlasBossAI.h"

#include "battle/Scene_Game.h"
#include "core/utility/Hierarchy.h"
#include "engine/audio/Audio.h"
#include "units/EnemyUnit.h"
#include "units/UnitController.h"
#include "units/field/WorldObject.h"

namespace df {
namespace {

// With kHealParts this makes 5% a second: an amplifier of 1000 hit points regains 5 each time, 50
// in a second.
constexpr float kHealPeriod = 0.1f;
/// An amplifier regains one part in this many of its hit points each time.
constexpr int kHealParts = 200;
constexpr float kHalfShieldedShare = 0.2f;
/// Of what the shield stops, this share wears down the weakest amplifier: steady fire brings the shield down
/// sooner, and luring Atlas into them is still the quick way.
constexpr float kShieldWear = 0.5f;

// Phases 1, 2 and 3 give series of 3, 4 and 5 dashes.
constexpr int kDashesBeyondPhase = 2;
constexpr float kWindUpTime = 1;
constexpr float kMissedWindUpRest = 0.1f;
constexpr float kMissedWindUpSpeed = 10;
constexpr float kAfterAttackRest = 0.5f;
constexpr float kBeforeThrowRest = 1;
constexpr int kLightGunShots = 2;
constexpr float kCharacterDistance = 85;

// The attacks as "SkillAtk" numbers them, the gun's two shots as the row's keys do, and the animator's clips.
constexpr int kGunSkill = 1, kHeavySkill = 2;
constexpr int kLightShot = 1, kHeavyShot = 2;
constexpr int kDashClip = 1, kGunClip = 2, kThrowClip = 4;

}  // namespace

AtlasBossAI::AtlasBossAI(EnemyUnit& unit)
    : BossAI(unit),
      _rushReadyRange(row().GetValueFloat("RushReadyRange", 50)),
      _afterRushIdleTime(row().GetValueFloat("RushAfterIdleTime", 1)),
      _rushInterval(row().GetValueFloat("RushInterval", 0.2f)),
      _rushSound(row().GetValueText("RushSound", "")),
      _dash(row()) {}

void AtlasBossAI::Begin() {
  BossAI::Begin();
  HitOncePerAttack();
  Hunt();
  me->SetDamagedPostProcess(Owned([this](const DamageInfo& hit) { return DamagedPostProcess(hit); }));
  me->SetArrowCompleteCallback(
      WhileFighting([this](Vec3 point, const std::string& id) { OnArrowComplete(point, id); }));
  Do(State::Trace, kOpenEnded);
  SetPattern(Pattern::티탄_주먹);
  SetPhase(1);
  Repeat("AmplifierHeal", kHealPeriod, WhileFighting(&HealAmplifiers));
}

Node* AtlasBossAI::FindPart(const char* name) const {
  Node* part = me->controller->GetNamedObject(name);
  if (!part) part = Utility::Search(me->node(), name);
  if (!part) Log::Error("Atlas's body needs a part named \"{}\"", name);
  return part;
}

void AtlasBossAI::HealAmplifiers() {
  // Walks a copy of the list, so a change to the scene's own list during the loop cannot upset the
  // iteration.
  for (WorldObject* amplifier : std::vector(Scene_Game::Instance->worldObjects)) {
    if (amplifier && amplifier->hp() > 0) amplifier->AddHp(amplifier->maxHp() / kHealParts);
  }
}

std::vector<const Node*> AtlasBossAI::WhatItFightsWith() const {
  std::vector<const Node*> amplifiers;
  for (const WorldObject* amplifier : Scene_Game::Instance->worldObjects) {
    if (amplifier && amplifier->hp() > 0) amplifiers.push_back(&amplifier->node());
  }
  return amplifiers;
}

void AtlasBossAI::HandleWorldObjectDestroyed() {
  _amplifierCount = GetLiveAmplifierCount();
  // One amplifier left means phase 2 and none means phase 3; with two standing the phase stays as
  // it is.
  if (_amplifierCount < 2) SetPhase(3 - _amplifierCount);
}

void AtlasBossAI::SetPhase(int phase) {
  _phase = phase;
  // Both amplifiers can fall before one count, and then the outer shield must go with the inner one.
  if (Node* outer = FindPart("Shield_Outside")) outer->SetActive(phase < 2);
  if (Node* inner = FindPart("Shield_Inside")) inner->SetActive(phase < 3);
  if (phase == 2) me->controller->SetBool("ThirdShoot", true);
  if (phase == 3) _nextIsEarthShot = true;
}

void AtlasBossAI::OnArrowComplete(Vec2 point, const std::string& id) {
  BurstIfEarth(point, id, static_cast<float>(row().GetValueInt("ArrowRange_4", -1)), true);
}

// With one amplifier, a hit of 100 costs the boss 20, and half of the stopped 80 wears the
// amplifier by 40. With two, the boss loses nothing and the weakest amplifier takes 50. With none,
// the hit passes unchanged.
DamageInfo AtlasBossAI::DamagedPostProcess(DamageInfo hit) {
  const int whole = hit.value;
  if (_amplifierCount == 1) hit.value = RoundToInt(static_cast<float>(hit.value) * kHalfShieldedShare);
  if (_amplifierCount == 2) hit = Blocked(std::move(hit));
  if (_amplifierCount > 0) WearAmplifiers(RoundToInt(static_cast<float>(whole - hit.value) * kShieldWear));
  return hit;
}

void AtlasBossAI::WearAmplifiers(int points) {
  if (points <= 0) return;
  WorldObject* weakest = nullptr;
  for (WorldObject* amplifier : std::vector(Scene_Game::Instance->worldObjects)) {
    if (amplifier && amplifier->hp() > 0 && (!weakest || amplifier->hp() < weakest->hp()))
      weakest = amplifier;
  }
  if (weakest) weakest->Hit({.objectValue = points});
}

void AtlasBossAI::SetPattern(Pattern pattern) {
  _pattern = pattern;
  // The phase may rise in the middle of an attack. Shoot goes by this copy, so the gun's heavy
  // shot waits for the next pattern.
  _phaseAtStart = _phase;
  if (pattern == Pattern::티탄_주먹) {
    _rushCount = _phase + kDashesBeyondPhase;
    // Shoot overwrites this with the value of a gun shot, so each dash series has to put the row's
    // general value back.
    me->objectAtk = row().GetValueInt("ObjectAtk", -1);
  } else if (pattern == Pattern::지구_던지기) {
    FlipToTarget();
    // The throw brings its own rest, after which OnActionEnd starts the attack. For the gun, the
    // caller starts the rest.
    Do(State::Idle, kBeforeThrowRest);
  }
}

void AtlasBossAI::HandleEvent(const std::string& eventName) {
  if (eventName == "Rush") Do(State::Rush, kOpenEnded);
  if (eventName == "RushSequenceEnd") OnRushSequenceEnd();
  if (eventName == "ShootSkill") Shoot();
  if (eventName == "SkillEnd") OnSkillEnd();
  if (eventName == "FlipToTarget") FlipToTarget();
}

void AtlasBossAI::OnActionStart(AIAction action) {
  if (action.state == State::RushReady) WindUp();
  if (action.state == State::Rush) _dash.Begin();
  if (action.state == State::Attack) BeginAttack();
  if (action.state != State::Idle) return;
  skillId = 0;
  me->Idle();
}

void AtlasBossAI::OnAction(AIAction action) {
  // OnRushEnd may change the current action, but this parameter is a copy and still says Rush, so
  // the chase below is not run in the same call.
  if (action.state == State::Rush && _dash.Advance(*me)) OnRushEnd();
  if (action.state != State::Trace) return;
  me->MoveTo(me->target->pos());
  if (DistanceToTarget() < _rushReadyRange) Do(State::RushReady, kWindUpTime);
}

void AtlasBossAI::OnActionEnd(AIAction action) {
  if (action.state == State::Idle)
    Do(_pattern == Pattern::티탄_주먹 ? State::Trace : State::Attack, kOpenEnded);
  if (action.state == State::RushDizzy) Do(State::RushReady, kWindUpTime);
  if (action.state == State::Attack) Do(State::Idle, kAfterAttackRest);
  if (action.state != State::RushReady) return;
  // The wind-up ran its full second without a "Rush" event. After a short rest the chase resumes,
  // and the low speed holds only until the next wind-up aims again.
  _dash.Aim(*me, me->target->pos());
  _dash.SetSpeed(kMissedWindUpSpeed);
  Do(State::Idle, kMissedWindUpRest);
}

void AtlasBossAI::WindUp() {
  // A trigger left over from the previous series could otherwise cut the new dash clip short.
  me->controller->ResetTrigger("RUSH_END");
  skillId = kHeavySkill;
  _dash.Aim(*me, me->target->pos());
  AnimateSkill(kDashClip);
  Audio::Play(_rushSound);
}

void AtlasBossAI::OnRushEnd() {
  // After the last dash he stays dizzy until "RushSequenceEnd"; after the others, the dizziness
  // runs out by itself and leads to the next wind-up.
  const bool last = --_rushCount <= 0;
  Do(State::RushDizzy, last ? kOpenEnded : _rushInterval);
  me->controller->HideCollider();
  if (last) Animate("RUSH_END");
}

void AtlasBossAI::OnRushSequenceEnd() {
  // Reading the flag also clears it, so reaching phase 3 puts one throw in place of the gun attack
  // that was due.
  if (std::exchange(_nextIsEarthShot, false)) return SetPattern(Pattern::지구_던지기);
  SetPattern(Pattern::에너지_건);
  Do(State::Idle, _afterRushIdleTime);
}

void AtlasBossAI::BeginAttack() {
  const bool throwing = _pattern == Pattern::지구_던지기;
  skillId = throwing ? kHeavySkill : kGunSkill;
  _shootCount = 0;
  me->controller->shootPoint = FindPart(throwing ? "ShootPoint_B" : "ShootPoint_A");
  StandAndAnimate(throwing ? kThrowClip : kGunClip);
}

void AtlasBossAI::Shoot() {
  FlipToTarget();
  // An id left from a thrown earth would make these shots burst as well when they end.
  me->arrowId.clear();
  if (_pattern == Pattern::지구_던지기) ThrowEarth(me->target->pos());
  if (_pattern != Pattern::에너지_건) return;

  // The count is compared before it rises: calls 1 and 2 fire the light shot, and later ones the
  // heavy shot, which needs a pattern begun in phase 2 or above.
  const int shot = _shootCount++ < kLightGunShots ? kLightShot : kHeavyShot;
  if (shot == kHeavyShot && _phaseAtStart < 2) return;
  const DamageInfo record = AttackRecord(shot);
  LoadShot(shot);
  me->objectAtk = row().GetValueInt(Key("ObjectAtk", shot), -1);
  me->ShootSkill(0, true, record);
}

void AtlasBossAI::OnSkillEnd() {
  EndAction();
  // In phase 3 each gun attack is followed by a throw, and a throw by dashes unless the flag asks
  // for another.
  const bool throwNext =
      std::exchange(_nextIsEarthShot, false) || (_pattern == Pattern::에너지_건 && _phase == 3);
  SetPattern(throwNext ? Pattern::지구_던지기 : Pattern::티탄_주먹);
}

void AtlasBossAI::HandleDie() {
  BossAI::HandleDie();
  const Vec2 behind = Vec2(me->pos()) + Vec2(me->right() ? -kCharacterDistance : kCharacterDistance, 0);
  // The spot behind his back may lie in a wall or another block; his own place then serves
  // instead.
  PlaceCharacter(IsFree(behind) ? behind : Vec2(me->pos()));
}

}  // namespace df
