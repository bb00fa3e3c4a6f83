/*
 * Shows a blinking warning as a line or an area, counts down and then runs the callback. One of
 * the Show methods has to be called before Start, which derives the flashing from the remaining
 * time. Clear ends both the countdown and the flashing.
 */
#include "units/field/WarningArea.h"

#include <array>

#include "core/utility/Geometry.h"
#include "engine/base/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Fields.h"
#include "engine/tween/Tweens.h"

namespace df {
namespace {

constexpr Color kUnlit{1, 0, 0, 0};
constexpr std::array kFlashOpacities{0.6f, 0.3f, 0.6f, 0.f};
constexpr float kFadeOutTime = 0.1f;
constexpr float kLineSpriteWidth = 100;
constexpr float kAreaSpriteSize = 3.2f;
constexpr float kAreaDepth = 10;

}  // namespace

void WarningArea::Describe(Fields& fields) {
  fields("spriteRenderer", spriteRenderer);
  fields("lineSprite", lineSprite);
}

void WarningArea::Show(float time) {
  _remainTime = time;
  node().SetActive(true);
}

void WarningArea::ShowLine(Vec2 start, Vec2 end, float width, float time) {
  Show(time);
  // The sprite stays 100 wide and the node is scaled: width 50 and length 200 give scale 0.5 and
  // size 100 by 400. The width must not be 0, as the size is divided by the scale.
  const float scale = width / kLineSpriteWidth;
  if (lineSprite) spriteRenderer->sprite = lineSprite;
  spriteRenderer->drawMode = SpriteRenderer::DrawMode::Sliced;
  spriteRenderer->size = Vec2(width, glm::distance(start, end)) / scale;
  node().SetScale(scale);
  // The length lies along the sprite's y axis, hence the quarter turn.
  node().SetRotation(Utility::GetArrowAngle(start, end) + 90);
  node().SetPosition(Vec3((start + end) / 2.f, 0));
}

void WarningArea::ShowPosition(Vec2 point, float width, float height, float time, const Sprite* sprite) {
  Show(time);
  if (sprite) spriteRenderer->sprite = sprite;
  node().SetScale(Vec2(width, height) / kAreaSpriteSize);
  node().SetRotation(0);
  node().SetPosition(Vec3(point, kAreaDepth));
}

void WarningArea::Start() {
  spriteRenderer->color = kUnlit;
  if (_remainTime <= 0) return;
  _flashSequence = Tweens::Sequence(*this).SetLoops(Tween::kForever);
  for (const float opacity : kFlashOpacities) {
    // One round of four fades fills the whole time: with 2 seconds, each takes 0.5.
    _flashSequence.Append(Tweens::Fade(*spriteRenderer, opacity, _remainTime / kFlashOpacities.size()));
  }
}

void WarningArea::Update() {
  if (_remainTime <= 0 || (_remainTime -= Time::delta()) > 0) return;
  Clear();
  _callback();
}

void WarningArea::Clear() {
  // Stops Update from counting on, so an early Clear never leads to the callback.
  _remainTime = 0;
  _flashSequence.Kill();
  Tweens::Fade(*spriteRenderer, 0, kFadeOutTime).OnComplete(Owned([this] { node().Destroy(); }));
}

}  // namespace df
