#pragma once

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace df {

class SpriteRenderer;

/// One of Eve's guns: it slides in, aims, and fades with a flash. The shot itself is up to whoever placed it.
class Cannon : public Component {
 public:
  void Describe(Fields& fields) override;
  void Update() override;

  /// Keeps turning towards `target` until it fires, `remain` seconds from now.
  void Init(Vec2 pos, float remain, Node* target, bool virus, bool showEffect);
  /// Turns towards `aim` once.
  void Init(Vec2 pos, float remain, Vec2 aim, bool virus, bool showEffect);
  /// It is destroyed once it has faded.
  void FadeOut();

  /// Seconds to slide in, and to fade.
  float duration = 0.3f;

 private:
  void Init(Vec2 pos, float remain, bool virus, bool showEffect);
  void TurnTo(Vec2 point);
  void ShowShootEffect(bool virus);

  Handle<SpriteRenderer> _sprite;
  Handle<Node> _target;
};

}  // namespace df
