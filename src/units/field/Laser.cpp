/*
 * Runs the player's beam: Show lights or prolongs it, Hide shrinks it, and LateUpdate holds it at
 * the shoot point. A life timer, a strike timer and one size tween run side by side, and `_hiding`
 * and `_striking` tell Show which of them it must start. Init has to come first, since without a
 * player the beam is not moved.
 */
#include "units/field/Laser.h"

#include "core/effects/TweenExtension.h"
#include "core/scene/ColliderCallback.h"
#include "core/timers/WorkTimer.h"
#include "core/utility/Geometry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Fields.h"
#include "engine/tween/Tweens.h"
#include "units/player/PlayerUnit.h"

namespace df {
namespace {

constexpr char kLifeTimer[] = "LaserLife";
constexpr char kAttackTimer[] = "LaserAttack";
constexpr float kAttackInterval = 0.5f;
constexpr float kAttackTime = 0.1f;

constexpr Vec2 kClosed{300, 0};
constexpr Vec2 kNarrow{300, 28};
constexpr Vec2 kOpen{300, 32};
constexpr float kOpenTime = 0.4f;
constexpr float kPulseTime = 0.1f;

}  // namespace

void Laser::Describe(Fields& fields) {
  fields("spriteRenderer", spriteRenderer);
  fields("colliderCallback", colliderCallback);
}

void Laser::Init(PlayerUnit* player) {
  _player = player;
  colliderCallback->Init(player, kAttackTime);
  colliderCallback->SetCheckAlreadyCallbacked(true);
  // The end of a run drops the timer that would have hidden a beam in progress.
  _laserSequence.Kill();
  _hiding = false;
  _striking = false;
  node().SetActive(false);
}

void Laser::LateUpdate() {
  if (!_player) return;
  const Vec2 muzzle = _player->shootPoint();
  // Only the direction matters: one unit to the side the player faces, used when there is no
  // target.
  const Vec2 ahead = muzzle + Vec2(_player->right() ? 1 : -1, 0);
  node().SetWorldPosition(muzzle);
  node().SetWorldRotation(
      Utility::GetArrowAngle(muzzle, _player->target ? _player->target->GetCenter() : ahead));
}

void Laser::Show(float time) {
  WorkTimer::Do(kLifeTimer, time, Owned([this] { Hide(); }), {}, false, -1, true);
  // A beam that is on keeps its strike clock, so that pressing again only lengthens it; a new beam
  // strikes at once.
  if (!_striking) {
    _striking = true;
    colliderCallback->Show(-1);
    WorkTimer::Do(kAttackTimer, kAttackInterval, Owned([this] { colliderCallback->Show(-1); }), {}, true, -1,
                  true);
  }
  // A beam that is growing or pulsing needs nothing more than the new life timer.
  if (node().active() && !_hiding) return;
  // Only a beam that was off starts at height 0. One caught shrinking at height 16 grows from 16
  // to 32, without a jump.
  if (!node().active()) spriteRenderer->size = kClosed;
  node().SetActive(true);
  _hiding = false;
  // Ends a shrink in progress, whose completion would otherwise switch off the beam just reopened.
  _laserSequence.Kill();
  _laserSequence =
      TweenExtension::DOSize(*spriteRenderer, kOpen, kOpenTime).OnComplete(Owned([this] { Pulse(); }));
}

// Swings the height from 32 to 28 and back, 0.1 seconds each way, until the sequence is killed.
void Laser::Pulse() {
  _laserSequence = Tweens::Sequence(*this)
                       .Append(TweenExtension::DOSize(*spriteRenderer, kNarrow, kPulseTime))
                       .Append(TweenExtension::DOSize(*spriteRenderer, kOpen, kPulseTime))
                       .SetLoops(Tween::kForever);
}

void Laser::Hide() {
  _hiding = true;
  _laserSequence.Kill();
  _laserSequence = TweenExtension::DOSize(*spriteRenderer, kClosed, kOpenTime).OnComplete(Owned([this] {
    // The strikes stop only here, so the beam goes on hitting during the 0.4 seconds it takes to
    // shrink.
    WorkTimer::Stop(kAttackTimer);
    _striking = false;
    _hiding = false;
    node().SetActive(false);
  }));
}

}  // namespace df
