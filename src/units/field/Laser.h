#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace df {

class ColliderCallback;
class PlayerUnit;
class SpriteRenderer;

/// The player's beam. Its hitbox opens twice a second, and reports to the player, who deals the damage.
class Laser : public Component {
 public:
  void Describe(Fields& fields) override;
  /// Keeps the beam at the muzzle, pointing at the player's target.
  void LateUpdate() override;

  void Init(PlayerUnit* player);
  /// Lights the beam for `time` from now. A new beam strikes at once and then every half second; showing
  /// it again while it is on only moves its end.
  void Show(float time);
  void Hide();

  Handle<SpriteRenderer> spriteRenderer;
  Handle<ColliderCallback> colliderCallback;

 private:
  void Pulse();

  Handle<PlayerUnit> _player;
  /// Whichever of growing, pulsing and shrinking is under way.
  Tween _laserSequence;
  /// Shrinking: a press now opens it again.
  bool _hiding = false;
  /// The strike clock runs. Kept here rather than read from the timer, whose stop takes effect only on
  /// the timers' next pass: a press in the frame in which the beam went out must start a clock of its own.
  bool _striking = false;
};

}  // namespace df
