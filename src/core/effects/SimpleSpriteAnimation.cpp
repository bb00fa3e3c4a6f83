/*
 * Runs a routine that waits, advances an index and puts that sprite on the node's renderer. The
 * index outlives the routine, which is how Play can resume.
 */
#include "core/effects/SimpleSpriteAnimation.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Fields.h"

namespace df {

void SimpleSpriteAnimation::Describe(Fields& fields) {
  fields("sprites", sprites);
  fields("interval", interval);
  fields.Operation("Play", &SimpleSpriteAnimation::Play);
  fields.Operation("Stop", &SimpleSpriteAnimation::Stop);
}

void SimpleSpriteAnimation::Play() {
  Stop();
  _routine = StartRoutine(Flip());
}

Routine SimpleSpriteAnimation::Flip() {
  const Handle renderer = &node().Require<SpriteRenderer>();
  for (;;) {
    co_await Seconds(interval);
    if (sprites.empty()) throw Error("{} has no sprites to animate", node().Path());
    // Advances before showing: with three sprites a fresh component shows 1, 2, 0, 1. The check
    // above keeps the modulus from being zero.
    _idx = (_idx + 1) % sprites.size();
    renderer->sprite = sprites[_idx];
  }
}

}  // namespace df
