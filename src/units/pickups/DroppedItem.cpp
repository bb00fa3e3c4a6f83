/*
 * Takes a pickup from its drop to its removal. InitItem or InitEnergy leads through Init to Drop,
 * whose tween ends in Idle, or straight to Idle. Eaten merely marks the pickup as collected;
 * Update does the flying, and not before the landing. Arrive then ends the flight, adds an item to
 * the equipment and schedules Die, which fades the pictures and leaves the removal to DestroySelf.
 * The flags for landed, eaten and arrived keep these stages in order.
 */
#include "units/pickups/DroppedItem.h"

#include "battle/Scene_Game.h"
#include "core/assets/SimpleAssetDB.h"
#include "core/timers/WorkTimer.h"
#include "core/utility/Delay.h"
#include "data/tables/ResourceEquipment.h"
#include "engine/audio/Audio.h"
#include "engine/base/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Fields.h"
#include "engine/templates/Templates.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "units/equipment/EquipmentManager.h"

namespace df {
namespace {

constexpr float kDefaultReach = 16;
constexpr Vec2 kNamePadding{4, 2};
constexpr float kNameTime = 5;

constexpr float kDropTime = 1;
// Four full turns, so a picture that starts upright also lands upright.
constexpr float kDropSpin = 1440;
constexpr float kBobHeight = 7;
constexpr float kBobTime = 2;
constexpr float kBobRest = 0.2f;
constexpr float kShadowAtRest = 0.5f;
constexpr float kShadowBobbing = 0.475f;
constexpr float kShadowInAir = 0.375f;

constexpr float kPullRate = 15;
constexpr float kArrivalDistance = 5;
constexpr float kCreditDelay = 0.1f;
constexpr float kFadeTime = 0.1f;
constexpr float kRemovalDelay = 0.2f;

}  // namespace

void DroppedItem::Describe(Fields& fields) {
  fields("icon", icon);
  fields("shadow", shadow);
  fields("nameText", nameText);
  fields("nameBack", nameBack);
  fields("weakCollider", weakCollider);
  fields("physicsCollider", physicsCollider);
}

DroppedItem& DroppedItem::InitItem(int itemId, bool displayDrop, Vec2 targetPos, int dropHeight) {
  type = Type::Item;
  resEquipment = ResourceEquipment::Get(itemId);
  if (!resEquipment) {
    Log::Error("Cannot drop item {}: it has no equipment row", itemId);
    DestroySelf();
    return *this;
  }
  // The sprite has to be in place before Init, because restHeight measures it for the bounce and
  // the bobbing.
  icon->sprite = resEquipment->GetIconSprite(1);
  weakCollider->SetRadius(resEquipment->GetValueFloat(1, "GettableRadius", kDefaultReach));
  Init(displayDrop, targetPos, dropHeight);
  return *this;
}

DroppedItem& DroppedItem::InitEnergy(std::int64_t value, int /*id*/, bool displayDrop, Vec2 targetPos,
                                     int dropHeight) {
  type = Type::Energy;
  gold = value;
  Init(displayDrop, targetPos, dropHeight);
  return *this;
}

float DroppedItem::restHeight() const {
  // Half the picture's height, so that a centred picture stands on the node's origin: one 24 high
  // rests at 12.
  return icon->sprite ? icon->sprite->size.y / 2 : 0;
}

void DroppedItem::Init(bool displayDrop, Vec2 targetPos, int dropHeight) {
  icon->color = shadow->color = Color{};
  _remainNameTime = kNameTime;
  displayDrop ? Drop(targetPos, static_cast<float>(dropHeight)) : Idle();
}

void DroppedItem::Drop(Vec2 targetPos, float dropHeight) {
  HideName();
  Node& picture = icon->node();
  const float half = kDropTime / 2;
  Tweens::Rotate(picture, kDropSpin, kDropTime);
  // The rise and the fall take 0.5 s each, so the sequence ends together with the spin and the
  // slide, which last kDropTime.
  Tweens::Sequence(*this)
      .Append(Tweens::MoveY(picture, restHeight() + dropHeight, half))
      .Join(Tweens::Scale(shadow->node(), kShadowInAir, half))
      .Append(Tweens::MoveY(picture, restHeight(), half).SetEase(Ease::InQuad))
      .Join(Tweens::Scale(shadow->node(), kShadowAtRest, half))
      .OnComplete(Owned([this] { Idle(); }));
  if (targetPos != Vec2(0))
    Tweens::MoveWorld(node(), Vec3(targetPos, Scene_Game::GetZ(targetPos.y)), kDropTime);
}

void DroppedItem::Idle() {
  _isDropComplete = true;
  HideName();
  icon->node().SetPosition(Vec2(icon->node().position().x, restHeight()));
  // Leaves before Bob and AddOrnament, as the pickup is about to fly off.
  if (_autoEaten) return Eaten(_eatenTarget);
  Bob();
  if (resEquipment) AddOrnament();
}

void DroppedItem::Bob() {
  // One round takes 4.4 s: two moves of 2 s and two rests of 0.2 s.
  _idleSequence = Tweens::Sequence(*this)
                      .Append(Tweens::MoveY(icon->node(), restHeight() + kBobHeight, kBobTime))
                      .Join(Tweens::Scale(shadow->node(), kShadowBobbing, kBobTime))
                      .AppendInterval(kBobRest)
                      .Append(Tweens::MoveY(icon->node(), restHeight(), kBobTime))
                      .Join(Tweens::Scale(shadow->node(), kShadowAtRest, kBobTime))
                      .AppendInterval(kBobRest)
                      .SetLoops(Tween::kForever);
}

void DroppedItem::AddOrnament() {
  const std::string name = resEquipment->GetValueText(1, "Prefab");
  if (const Node* source = name.empty() ? nullptr : SimpleAssetDB::GetTemplate(name)) {
    Instantiate(source, &icon->node(), {0, 0, 1}).SetActive(true);
  }
}

void DroppedItem::SetAutoEaten(Node* target) {
  // Idle reads the flag once, on landing, so this has to be called before then. Without a
  // displayed drop, Init runs Idle at once.
  _eatenTarget = target;
  _autoEaten = true;
}

void DroppedItem::Eaten(Node* target) {
  // The node outlives its arrival by about 0.3 s; a further contact in that time must not start a
  // second flight and a second credit. Calls before the arrival just change the target.
  if (_arrived) return;
  _eatenTarget = target;
  _eaten = true;
  physicsCollider->node().SetActive(false);
  weakCollider->node().SetActive(false);
  HideName();
  Audio::Play("se_get_item");
}

void DroppedItem::Update() {
  if (_remainNameTime > 0 && (_remainNameTime -= Time::delta()) <= 0) HideName();
  if (Scene_Game::Instance && _isDropComplete && _eaten) UpdateZ();
}

void DroppedItem::UpdateZ() {
  // With its collector gone it is credited where it lies, because the portal waits for it.
  if (!_eatenTarget) return Arrive();
  const Vec3 goal = _eatenTarget->worldPosition();
  // Covers a share of the remaining way, so it slows as it nears: at 60 frames a second that is a
  // quarter per frame, and from 16 away it goes 12, 9, 6.75, 5.06, 3.8, which is within reach.
  const Vec2 next = Lerp<Vec2>(node().worldPosition(), goal, Time::delta() * kPullRate);
  node().SetWorldPosition(next);
  if (glm::distance(next, Vec2(goal)) >= kArrivalDistance) return;
  node().SetWorldPosition(goal);
  Arrive();
}

void DroppedItem::Arrive() {
  // Stops Update from flying on and arriving again while Die is pending.
  _eaten = false;
  _arrived = true;
  WorkTimer::DoRoutine(kCreditDelay, Owned([this] { Die(); }));
  // Energy is not added to the equipment; it waits for RemoveEnergyObject in Die.
  if (type != Type::Item) return;
  EquipmentManager::Instance().Add(resEquipment->id, 0);
  Scene_Game::Instance->RemoveItemObject(this);
}

void DroppedItem::Die() {
  Tweens::Fade(*icon, 0, kFadeTime);
  Tweens::Fade(*shadow, 0, kFadeTime);
  Scene_Game::Instance->RemoveEnergyObject(this);
  // Longer than the fade of 0.1 s, so the pictures are gone from view before the node is.
  Utility::WorkTimer(kRemovalDelay, Owned([this] { DestroySelf(); }));
}

void DroppedItem::DestroySelf() {
  // The bobbing loops forever and would not end by itself.
  _idleSequence.Kill();
  _isDropComplete = false;
  node().Destroy();
}

void DroppedItem::HideName() {
  nameBack->node().SetActive(false);
}

void DroppedItem::SetName(const std::string& text) {
  nameText->text = text;
  // Measured after the text is assigned, so that the backing fits the new name: 60 by 10 gives 64
  // by 12.
  const Vec2 size(nameText->preferredWidth(), nameText->preferredHeight());
  nameBack->rect().SetSizeDelta(size + kNamePadding);
}

std::string DroppedItem::ToString() const {
  return nameText->text;
}

const Sprite* DroppedItem::GetGoldSprite(int gold) {
  // Each threshold reached adds 1: 99 gives 1, 100 gives 2, 2500 gives 3 and 10000 gives 4.
  const int size = 1 + (gold >= 100) + (gold >= 1000) + (gold >= 10000);
  return SimpleAssetDB::GetSprite(fmt::format("Money_Icon_{:02}", size));
}

}  // namespace df
