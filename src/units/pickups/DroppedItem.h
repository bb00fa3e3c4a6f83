#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace df {

class CircleCollider;
class Image;
class ResourceEquipment;
class SpriteRenderer;
class Text;
struct Sprite;

/// An item or a chunk of energy on the floor. It bounces, bobs, flies to whoever collects it and is credited
/// once when it gets there.
class DroppedItem : public Component {
 public:
  enum class Type { Item, Energy };

  void Describe(Fields& fields) override;
  void Update() override;

  /// With `displayDrop` it bounces over to `targetPos`, or on the spot when that is zero.
  DroppedItem& InitItem(int itemId, bool displayDrop, Vec2 targetPos, int dropHeight);
  DroppedItem& InitEnergy(std::int64_t value, int id, bool displayDrop, Vec2 targetPos, int dropHeight);
  /// It is collected as soon as it has landed.
  void SetAutoEaten(Node* target);
  /// It flies to `target` once it has landed.
  void Eaten(Node* target);
  void Die();
  void DestroySelf();

  void SetName(const std::string& text);
  std::string ToString() const;
  static const Sprite* GetGoldSprite(int gold);

  bool isDropComplete() const { return _isDropComplete; }
  bool isEaten() const { return _eaten; }

  Type type = Type::Item;
  Handle<SpriteRenderer> icon;
  Handle<SpriteRenderer> shadow;
  Handle<Text> nameText;
  Handle<Image> nameBack;
  /// The reach within which the player picks it up.
  Handle<CircleCollider> weakCollider;
  Handle<Collider> physicsCollider;
  /// Null for energy.
  const ResourceEquipment* resEquipment = nullptr;
  /// The energy that it is worth.
  std::int64_t gold = 0;

 private:
  void Init(bool displayDrop, Vec2 targetPos, int dropHeight);
  void Drop(Vec2 targetPos, float dropHeight);
  void Idle();
  void Bob();
  void AddOrnament();
  void HideName();
  void UpdateZ();
  void Arrive();
  float restHeight() const;

  Tween _idleSequence;
  Handle<Node> _eatenTarget;
  float _remainNameTime = 0;
  bool _isDropComplete = false;
  bool _autoEaten = false;
  bool _eaten = false;
  bool _arrived = false;
};

}  // namespace df
