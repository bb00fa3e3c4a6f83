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
  /// Starts afresh when it is already showing.
  void Show(float time);
  void Hide();

  Handle<SpriteRenderer> spriteRenderer;
  Handle<ColliderCallback> colliderCallback;

 private:
  void Pulse();

  Handle<PlayerUnit> _player;
  /// Whichever of growing, pulsing and shrinking is under way.
  Tween _laserSequence;
};

}  // namespace df
