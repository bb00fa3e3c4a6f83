#pragma once

#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace df {

class Animator;
class SpriteRenderer;
class WorldObject;
struct Sprite;

/// Reacts to the hit points of the WorldObject on or above its node.
class WorldObjectHp : public Component {
 public:
  void Describe(Fields& fields) override;
  void Start() override;
  virtual void OnChanged(int /*hp*/, int /*maxHp*/) {}

  Handle<WorldObject> target;

 protected:
  /// Whether `hp` is less than at the last call.
  bool NoteLoss(int hp, int maxHp);

 private:
  /// Negative until the first change.
  int _lastHp = -1;
};

/// Shields the enemies that the stage began with, for as long as the object stands.
class WorldObjectEnemyBuff : public WorldObjectHp {
 public:
  void Start() override;
  void OnChanged(int hp, int maxHp) override;
};

/// Shakes its node at every hit.
class WorldObjectHitTween : public WorldObjectHp {
 public:
  void OnChanged(int hp, int maxHp) override;

 private:
  Tween _shake;
  float _restX = 0;
};

/// How the `value` of a pair is matched: as the exact hit points, or as the share of them that it reaches up
/// to.
enum class HpMatch { Value = 1, Ratio };

/// Shows the sprite that fits the hit points.
class WorldObjectHpSpriteSwitch : public WorldObjectHp {
 public:
  using Type = HpMatch;
  struct ValueSpritePair {
    float value = 0;
    const Sprite* sprite = nullptr;

    void Describe(Fields& fields);
  };

  void Describe(Fields& fields) override;
  void OnChanged(int hp, int maxHp) override;

  Type type = Type::Value;
  Handle<SpriteRenderer> targetRenderer;
  std::vector<ValueSpritePair> pairs;
};

/// Sets the animator trigger that fits the hit points.
class WorldObjectHpTrigger : public WorldObjectHp {
 public:
  using Type = HpMatch;
  struct ValueTextPair {
    float value = 0;
    std::string text;

    void Describe(Fields& fields);
  };

  void Describe(Fields& fields) override;
  void OnChanged(int hp, int maxHp) override;

  Type type = Type::Value;
  Handle<Animator> targetAnimator;
  std::vector<ValueTextPair> pairs;
};

/// Drops items when the object is hit or breaks; the breaking hit counts as both.
class WorldObjectItemDrop : public WorldObjectHp {
 public:
  enum class Type { Hit = 1, Break };
  struct TypeItemPair {
    Type when = Type::Break;
    int item = 0;

    void Describe(Fields& fields);
  };

  void Describe(Fields& fields) override;
  void OnChanged(int hp, int maxHp) override;

  Vec2 dropPositionOffset{0};
  std::vector<TypeItemPair> pairs;
};

}  // namespace df
