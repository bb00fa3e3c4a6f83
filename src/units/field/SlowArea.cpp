/*
 * Fades a puddle in, counts down its time and fades it out before its node is destroyed.
 */
#include "units/field/SlowArea.h"

#include "engine/base/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Fields.h"
#include "engine/tween/Tweens.h"

namespace df {
namespace {

constexpr float kOpacity = 0.8f;
constexpr float kFadeInTime = 0.2f;
constexpr float kFadeOutTime = 0.3f;

}  // namespace

void SlowArea::Describe(Fields& fields) {
  fields("spriteRenderer", spriteRenderer);
}

void SlowArea::Set(float time) {
  node().name = "SlowArea";
  node().SetActive(true);
  spriteRenderer->color = Color{}.WithAlpha(0);
  Tweens::Fade(*spriteRenderer, kOpacity, kFadeInTime);
  _time = time;
}

void SlowArea::Update() {
  // The countdown runs only above 0, so it crosses 0 once and calls Die once; a time of 0 or less
  // never starts it.
  if (_time > 0 && (_time -= Time::delta()) <= 0) Die();
}

void SlowArea::Die() {
  Tweens::Fade(*spriteRenderer, 0, kFadeOutTime).OnComplete(Owned([this] { node().Destroy(); }));
}

}  // namespace df
