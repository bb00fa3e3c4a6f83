#pragma once

#include "engine/base/Math.h"
#include "engine/tween/Tween.h"

namespace df {
class SpriteRenderer;
}

namespace df::TweenExtension {

/// Tweens the size in which a sliced or tiled sprite is drawn.
Tween DOSize(SpriteRenderer& spriteRenderer, Vec2 size, float time);

}  // namespace df::TweenExtension
