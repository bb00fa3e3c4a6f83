#pragma once

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace df {

class SpriteRenderer;
struct Sprite;

/// Flashes red where an attack is about to land, and removes itself when its time is up.
class WarningArea : public Component {
 public:
  void Describe(Fields& fields) override;
  void Start() override;
  void Update() override;

  /// Leaves it where and as it is.
  void Show(float time);
  void ShowLine(Vec2 start, Vec2 end, float width, float time);
  /// A `sprite` has to measure 3.2 units each way, like "Warning_Box"; without one the area is an ellipse.
  void ShowPosition(Vec2 point, float width, float height, float time, const Sprite* sprite = nullptr);
  /// Runs when the time is up, but not on Clear.
  void SetCallback(Action callback) { _callback = std::move(callback); }
  void Clear();

  Handle<SpriteRenderer> spriteRenderer;
  /// A sliced sprite, 100 wide, that ShowLine stretches.
  const Sprite* lineSprite = nullptr;

 private:
  float _remainTime = 0;
  Tween _flashSequence;
  Action _callback;
};

}  // namespace df
