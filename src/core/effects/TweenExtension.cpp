/*
 * Starts a tween that takes a sprite renderer's size to a given value.
 */
#include "core/effects/TweenExtension.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"

namespace df {

Tween TweenExtension::DOSize(SpriteRenderer& spriteRenderer, Vec2 size, float time) {
  return Tweens::Field(spriteRenderer, spriteRenderer.size, size, time);
}

}  // namespace df
