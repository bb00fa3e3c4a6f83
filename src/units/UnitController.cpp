/*
 * Turns a unit's requests into animator parameters, sprite tints, torso rotation and hitbox times,
 * and passes clip events and hitbox contacts back to the unit. The tint effects share _tint, the
 * last colour set, and _tintTween, the one tween that may move it; TweenTint kills the old tween
 * before it starts another. Pausing sets the animator's speed to 0 and keeps the real one in
 * _prevSpeed, so speed changes have to go through SetAnimatorSpeed. Start must run before the
 * hitbox is shown, since it ties the hitbox to this controller.
 */
#include "units/UnitController.h"

#include "core/Colors.h"
#include "core/utility/Delay.h"
#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/base/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Fields.h"
#include "engine/tween/Tweens.h"
#include "units/EnemyUnit.h"

namespace df {
namespace {

constexpr float kStrikeTime = 0.1f;
/// Longer than any rush, whose end closes the hitbox.
constexpr float kRushTime = 100;
constexpr float kTorsoTurnRate = 6;
constexpr float kTintReturnTime = 0.05f;
/// How far a hit's flash tints the picture towards its colour: enough to read as a hit, not so far that the
/// picture turns into a flat shape of that colour, nor its wind-ups into another colour than their own.
constexpr float kHitFlashStrength = 0.4f;

}  // namespace

void UnitController::NamedObjectPair::Describe(Fields& fields) {
  fields("name", name);
  fields("namedObject", namedObject);
}

void UnitController::Describe(Fields& fields) {
  fields("unitId", unitId);
  fields("animator", animator);
  fields("target", target);
  fields("positionRoot", positionRoot);
  fields("shadow", shadow);
  fields("attackCollider", attackCollider);
  fields("shootPoint", shootPoint);
  fields("sprites", sprites);
  fields("namedObjectPairs", namedObjectPairs);
  fields("torso", torso);

  // Clips call these operations by name, so renaming one here breaks the clips that use it.
  // DamagedEnd leads to Empty, which lets a clip call it without effect.
  fields.Operation("AnimEvent", &UnitController::AnimEvent);
  fields.Operation("ShootSkill", &UnitController::ShootSkill);
  fields.Operation("SkillEnd", &UnitController::SkillEnd);
  fields.Operation("Rush", &UnitController::Rush);
  fields.Operation("RushEnd", &UnitController::RushEnd);
  fields.Operation("ShootCollider", &UnitController::ShootCollider);
  fields.Operation("RushCollider", &UnitController::RushCollider);
  fields.Operation("HideCollider", &UnitController::HideCollider);
  fields.Operation("PlaySound", &UnitController::PlaySound);
  fields.Operation("Empty", &UnitController::Empty);
  fields.Operation("DamagedEnd", &UnitController::Empty);
}

void UnitController::Start() {
  if (attackCollider) attackCollider->Init(this, kStrikeTime);
}

void UnitController::Update() {
  if (!torso || Approximately(_displayAngle, _goalAngle)) return;
  // Covers a share of the remaining gap each frame, so the turn slows as it nears the goal. At 60
  // frames a second the share is 0.1: from 0 towards 90 the angle goes to 9, then 17.1. The
  // Approximately test above ends the approach.
  _displayAngle = Lerp(_displayAngle, _goalAngle, Time::delta() * kTorsoTurnRate);
  torso->SetRotation(_displayAngle);
}

void UnitController::SetTrigger(std::string_view name) {
  if (animator) animator->SetTrigger(name);
}

void UnitController::ResetTrigger(std::string_view name) {
  if (animator) animator->ResetTrigger(name);
}

void UnitController::SetBool(std::string_view name, bool value) {
  if (animator) animator->SetBool(name, value);
}

void UnitController::SetInt(std::string_view name, int value) {
  if (animator) animator->SetInteger(name, value);
}

void UnitController::SetFloat(std::string_view name, float value) {
  if (animator) animator->SetFloat(name, value);
}

void UnitController::Skill(std::string_view trigger, int skillInt, bool) {
  // The number is set before the trigger, so that it is already in place when the trigger is acted
  // on.
  SetInt("Skill_Int", skillInt);
  SetTrigger(trigger);
}

void UnitController::SetIdle() {
  SetBool("isRun", false);
  // Clears a RUN that has not been used up yet, which could otherwise pull the body out of idle
  // again.
  ResetTrigger("RUN");
  SetTrigger("IDLE");
}

void UnitController::SetAnimatorSpeed(float speed) {
  // Chooses where the speed goes: into _prevSpeed while paused, so that the animator stays at 0,
  // and straight into the animator otherwise.
  if (animator) (_paused ? _prevSpeed : animator->speed) = speed;
}

void UnitController::Pause() {
  // A second Pause must do nothing. It would store the 0 of the first as the previous speed, and
  // Resume would leave the body frozen.
  if (!std::exchange(_paused, true) && animator) _prevSpeed = std::exchange(animator->speed, 0);
}

void UnitController::Resume() {
  // The flag is cleared before the call, so SetAnimatorSpeed writes to the animator and not back
  // into _prevSpeed.
  if (std::exchange(_paused, false)) SetAnimatorSpeed(_prevSpeed);
}

// Does not stop a running tint tween, which would write its own colour over this one at its next
// step. Callers that want the colour to stay kill the tween first.
void UnitController::SetTint(Color color) {
  _tint = color;
  for (SpriteRenderer* sprite : sprites) {
    if (sprite) sprite->color = color;
  }
}

Tween UnitController::TweenTint(Color to, float time) {
  _tintTween.Kill();
  return _tintTween = Tweens::Value(
             *this, [this] { return _tint; }, [this](Color color) { SetTint(color); }, to, time);
}

// onComplete runs when the colour is reached, not when white returns. With time 0.2 and keepTime
// 0.3, the colour is full at 0.2, starts back at 0.5 and is white at 0.55. A keepTime of 0 starts
// back at once.
void UnitController::DOColor(Color color, float time, float keepTime, Action onComplete) {
  SetTint(Colors::white);
  TweenTint(color, time).OnComplete(Owned([this, keepTime, onComplete = std::move(onComplete)] {
    if (keepTime >= 0) TweenTint(Colors::white, kTintReturnTime).SetDelay(keepTime);
    onComplete();
  }));
}

void UnitController::ShootColor(Color color, float keepTime, float restoreTime) {
  _tintTween.Kill();
  SetTint(color);
  // On the tween clock: a dialogue that holds the battle in mid-flash would otherwise keep the unit tinted
  // for as long as the talk lasts.
  Utility::WorkTimer(keepTime, Owned([this, color, restoreTime] {
                       // Goes back to white only if the flash's colour is still showing; another
                       // tint set meanwhile is left alone. Alpha is kept out of the comparison.
                       if (_tint.WithAlpha(1) == color.WithAlpha(1)) TweenTint(Colors::white, restoreTime);
                     }));
}

void UnitController::HitFlash(Color color, float keepTime, float restoreTime, float period) {
  // The wait counts from the last flash shown, not from the last hit. With a period of 0.5 and a
  // flash at 10.0, a hit at 10.3 is dropped without extending the wait, and one at 10.6 flashes.
  if (Time::now() < _nextFlashAt) return;
  _nextFlashAt = Time::now() + period;
  // Moves 0.4 of the way from white to the colour: pure red (1, 0, 0) becomes (1, 0.6, 0.6).
  ShootColor(Colors::white + (color - Colors::white) * kHitFlashStrength, keepTime, restoreTime);
}

void UnitController::DOFade(float alpha, float time, Action onComplete, Color preColor) {
  // A clear preColor stands for none given and starts from white. The tint has to be set before
  // the next line, which takes the goal's colour from _tint so that only alpha changes.
  SetTint(preColor == Colors::clear ? Colors::white : preColor);
  TweenTint(_tint.WithAlpha(alpha), time).OnComplete(std::move(onComplete));
}

// When several pairs share a name, the first in the list is found.
Node* UnitController::GetNamedObject(std::string_view key) const {
  const auto found = std::ranges::find(namedObjectPairs, key, &NamedObjectPair::name);
  return found == namedObjectPairs.end() ? nullptr : found->namedObject.get();
}

void UnitController::AnimEvent(const std::string& name) {
  if (target) target->HandleEvent(name);
}

// The hitbox opens before the unit hears of the rush, and RushEnd likewise closes it before the
// unit hears of the end.
void UnitController::Rush() {
  RushCollider();
  AnimEvent("Rush");
}

void UnitController::RushEnd() {
  HideCollider();
  AnimEvent("RushEnd");
}

void UnitController::ShootCollider() {
  if (attackCollider) attackCollider->Show(kStrikeTime);
}

void UnitController::RushCollider() {
  if (attackCollider) attackCollider->Show(kRushTime);
}

void UnitController::HideCollider() {
  if (attackCollider) attackCollider->End();
}

void UnitController::PlaySound(const std::string& id) {
  Audio::Play(id);
}

// Null for a missing target or one that is not an EnemyUnit, and the three trigger callbacks below
// then drop the contact.
ColliderCallback::ICollider2D* UnitController::hitboxListener() const {
  return dynamic_cast<EnemyUnit*>(target.get());
}

void UnitController::OnTriggerEnter2DCallback(ColliderCallback& callback, Collider& other) {
  if (auto* listener = hitboxListener()) listener->OnTriggerEnter2DCallback(callback, other);
}

void UnitController::OnTriggerStay2DCallback(ColliderCallback& callback, Collider& other) {
  if (auto* listener = hitboxListener()) listener->OnTriggerStay2DCallback(callback, other);
}

void UnitController::OnTriggerExit2DCallback(ColliderCallback& callback, Collider& other) {
  if (auto* listener = hitboxListener()) listener->OnTriggerExit2DCallback(callback, other);
}

}  // namespace df
