/*
 * Lets a field object's hit points drive effects: shields on enemies, a shake, a sprite, an
 * animator trigger or dropped items. Start settles which object is followed, and OnChanged is
 * given its current and maximum hit points. The shake and the drops pass these through NoteLoss,
 * which remembers the last figure to tell a hit from a heal, while the sprite and trigger variants
 * look up a fitting pair with MatchHp.
 */
#include "units/field/WorldObjectHp.h"

#include <array>

#include "battle/Scene_Game.h"
#include "core/timers/WorkTimer.h"
#include "engine/animation/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Fields.h"
#include "engine/tween/Tweens.h"
#include "units/EnemyUnit.h"
#include "units/field/WorldObject.h"

namespace df {
namespace {

/// Long enough for the stage to have spawned its enemies.
constexpr float kBuffDelay = 0.1f;
// Offsets from the resting x, not from one another; the closing 0 puts the node back. Five swings
// of 0.05 s make a shake of 0.25 s.
constexpr std::array kShakeSwings{-12.f, 10.f, -8.f, 6.f, 0.f};
constexpr float kShakeSwingTime = 0.05f;
constexpr float kDropDepth = -10;

/// The pair that stands for these hit points, or null.
template <class Pair>
const Pair* MatchHp(std::vector<Pair>& pairs, HpMatch match, int hp, int maxHp) {
  const auto points = static_cast<float>(hp);
  // Sorted upwards, so the first value not below the share is the closest fit: with 1, 0.3 and
  // 0.6, 50 of 100 points give 0.5 and pick 0.6. A share above the largest value finds nothing.
  // The sort reorders the caller's list in place.
  if (match == HpMatch::Ratio) std::ranges::stable_sort(pairs, {}, &Pair::value);
  const auto found = std::ranges::find_if(pairs, [&](const Pair& pair) {
    return match == HpMatch::Ratio ? points / static_cast<float>(maxHp) <= pair.value
                                   : Approximately(points, pair.value);
  });
  return found == pairs.end() ? nullptr : &*found;
}

}  // namespace

void WorldObjectHp::Describe(Fields& fields) {
  fields("target", target);
}

void WorldObjectHp::Start() {
  if (!target) target = node().GetInParents<WorldObject>();
}

bool WorldObjectHp::NoteLoss(int hp, int maxHp) {
  // Before the first call the maximum stands in, so 2 of 3 counts as a loss at once and 3 of 3
  // does not.
  const int before = std::exchange(_lastHp, hp);
  return hp < (before < 0 ? maxHp : before);
}

void WorldObjectEnemyBuff::Start() {
  WorldObjectHp::Start();
  WorkTimer::Do(kBuffDelay, Owned([this] {
                  // An object that broke during the delay must hand out no shields, since nothing
                  // would take them off again.
                  if (!target->live()) return;
                  for (EnemyUnit* enemy : Scene_Game::Instance->enemies) {
                    if (enemy) enemy->AddPylonShield(EnemyUnit::kPylonObjectBuff, nullptr);
                  }
                }));
}

void WorldObjectEnemyBuff::OnChanged(int hp, int /*maxHp*/) {
  if (hp > 0) return;
  for (EnemyUnit* enemy : Scene_Game::Instance->enemies) {
    if (enemy) enemy->buffManager->Remove(EnemyUnit::kPylonObjectBuff);
  }
}

void WorldObjectHitTween::OnChanged(int hp, int maxHp) {
  if (!NoteLoss(hp, maxHp)) return;
  // A hit in mid-shake must not take the swing for the resting place, or the object would creep away.
  if (!_shake) _restX = node().position().x;
  _shake.Kill();
  _shake = Tweens::Sequence(node());
  for (const float swing : kShakeSwings)
    _shake.Append(Tweens::MoveX(node(), _restX + swing, kShakeSwingTime));
}

void WorldObjectHpSpriteSwitch::ValueSpritePair::Describe(Fields& fields) {
  fields("value", value);
  fields("sprite", sprite);
}

void WorldObjectHpSpriteSwitch::Describe(Fields& fields) {
  WorldObjectHp::Describe(fields);
  fields("type", type);
  fields("targetRenderer", targetRenderer);
  fields("pairs", pairs);
}

void WorldObjectHpSpriteSwitch::OnChanged(int hp, int maxHp) {
  if (const auto* pair = MatchHp(pairs, type, hp, maxHp)) targetRenderer->sprite = pair->sprite;
}

void WorldObjectHpTrigger::ValueTextPair::Describe(Fields& fields) {
  fields("value", value);
  fields("text", text);
}

void WorldObjectHpTrigger::Describe(Fields& fields) {
  WorldObjectHp::Describe(fields);
  fields("type", type);
  fields("targetAnimator", targetAnimator);
  fields("pairs", pairs);
}

void WorldObjectHpTrigger::OnChanged(int hp, int maxHp) {
  if (const auto* pair = MatchHp(pairs, type, hp, maxHp)) targetAnimator->SetTrigger(pair->text);
}

void WorldObjectItemDrop::TypeItemPair::Describe(Fields& fields) {
  fields("when", when);
  fields("item", item);
}

void WorldObjectItemDrop::Describe(Fields& fields) {
  WorldObjectHp::Describe(fields);
  fields("dropPositionOffset", dropPositionOffset);
  fields("pairs", pairs);
}

void WorldObjectItemDrop::OnChanged(int hp, int maxHp) {
  // Called outside the loop, so that the remembered figure stays current even when no pair waits
  // for a hit.
  const bool hit = NoteLoss(hp, maxHp);
  const Vec3 place = node().worldPosition() + Vec3(dropPositionOffset, kDropDepth);
  for (const auto& [when, item] : pairs) {
    if (when == Type::Break ? hp == 0 : hit) Scene_Game::Instance->CreateItem(place, item, place, true);
  }
}

}  // namespace df
