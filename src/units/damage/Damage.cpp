/*
 * Builds a damage popup from pooled digit pictures, animates it, and hands it back when it has
 * faded. Set or SetSign lays out the pictures and ends in Init, which places the popup and starts
 * Animate. Chain may follow, to put the popup on top of another and start its animation again
 * after a delay. When the sequence completes, DestroySelf returns the pictures to numberPool and
 * then gives the popup to the DamageShooter. _numbers lists the pictures on loan, and _risen holds
 * the share of the final rise already made.
 */
#include "units/damage/Damage.h"

#include "core/Colors.h"
#include "core/pools/InstancePool.h"
#include "core/timers/WorkTimer.h"
#include "core/utility/Logging.h"
#include "engine/base/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Fields.h"
#include "engine/tween/Tweens.h"
#include "units/damage/DamageShooter.h"

namespace df {
namespace {

constexpr float kDigitSpacing = 10;
constexpr Vec2 kBadgeOffset{-4, 7};
constexpr float kBadgeScale = 0.5f;
constexpr int kScatter = 5;
constexpr int kStackScatter = 2;
constexpr float kStackDelay = 0.03f;
constexpr float kRise = 5;
constexpr float kRiseTime = 0.5f;
/// How far a popup reaches above its place at its largest, in world units.
constexpr float kNormalReach = 8, kCriticalReach = 30;

/// How a popup appears: it scales to one size and then to another, and holds.
struct Pop {
  float firstScale, secondScale, scaleTime, holdTime;
  /// Between it and the next in a stack.
  float stackStep;
};
constexpr Pop kNormalPop{0.9f, 0.775f, 0.2f, 0.1f, 13};
constexpr Pop kCriticalPop{2.25f, 1.125f, 0.1f, 0.3f, 17.55f};

const DamageSprite& ChooseStyle(bool enemyTarget, const DamageInfo& record) {
  const DamageShooter& shooter = *DamageShooter::Instance;
  if (!enemyTarget) return shooter.enemyDamage;
  return record.decreased ? shooter.playerDamage : shooter.GetAttributeDamageSprite(record.attribute);
}

const Sprite* ChooseSprite(int number, const DamageSprite& style, const DamageInfo& record) {
  switch (number) {
    case Damage::kMiss:
      return style.miss;
    case Damage::kCritical:
      return style.critical;
    case Damage::kCriticalBadge:
      return DamageShooter::Instance->criticalEffect;
    case Damage::kBlock:
      return style.block;
    default:
      break;
  }
  // A decreased hit keeps the plain digits even when it is critical. A number outside the list
  // gives null, which MakeNumber logs.
  const auto& digits = record.critical && !record.decreased ? style.criticalNumbers : style.numbers;
  return number >= 0 && number < std::ssize(digits) ? digits[number] : nullptr;
}

}  // namespace

void Damage::Describe(Fields& fields) {
  fields("numberPool", numberPool);
}

void Damage::Set(Vec2 position, const DamageInfo& record, bool enemyTarget) {
  damageInfo = record;
  isCritical = record.critical;

  // Widened to 64 bits first, because the lowest int has no positive counterpart in 32. The sign
  // is dropped, so -25 and 25 look the same.
  const std::string digits = std::to_string(std::abs(std::int64_t{record.value}));
  // Centres the row on the popup. Three digits give (1 - 3) * 10 / 2 = -10, so they stand at -10,
  // 0 and 10; a single digit stands at 0.
  const float left = (1 - std::ssize(digits)) * kDigitSpacing / 2;
  // Made first, so that it lies behind the digits.
  if (isCritical) MakeNumber(left + kBadgeOffset.x, kBadgeOffset.y, kCriticalBadge, enemyTarget, record);
  for (int i = 0; i < std::ssize(digits); ++i)
    MakeNumber(left + i * kDigitSpacing, 0, digits[i] - '0', enemyTarget, record);
  Init(position);
}

void Damage::SetSign(Sign sign, Vec2 position, bool enemyTarget) {
  MakeNumber(0, 0, sign, enemyTarget, {});
  Init(position);
}

// A rented picture may still carry the scale and colour of its last use, so both are set afresh
// each time.
void Damage::MakeNumber(float x, float y, int number, bool enemyTarget, const DamageInfo& record) {
  Node& picture = numberPool->Rent();
  picture.SetParent(&node(), false);
  picture.SetPosition(Vec2(x, y));
  picture.SetScale(number == kCriticalBadge ? kBadgeScale : 1);
  picture.SetActive(true);

  SpriteRenderer& renderer = picture.Require<SpriteRenderer>();
  renderer.color = enemyTarget && record.decreased ? Colors::decreased : Colors::white;
  // A pooled picture without a sprite for this number keeps the one it showed last.
  if (const Sprite* sprite = ChooseSprite(number, ChooseStyle(enemyTarget, record), record)) {
    renderer.sprite = sprite;
  } else {
    Utility::Log(fmt::format("Error by number {}/isEnemyTarget={}/cri={}", number,
                             enemyTarget ? "True" : "False", record.critical ? "True" : "False"));
  }
  // Kept even when no sprite was found, so that CleanUp returns this picture to the pool too.
  _numbers.emplace_back(&renderer);
}

void Damage::Init(Vec2 position) {
  node().SetPosition(position + Vec2{Random::Range(-kScatter, kScatter), Random::Range(-kScatter, kScatter)});
  Animate();
}

float Damage::Top() const {
  // Adds the rise still to come, so the result stays steady while the popup climbs. A normal popup
  // at 100 gives 100 + 8 + 5 = 113, and halfway up 102.5 + 8 + 2.5 = 113 again.
  return node().worldPosition().y + (isCritical ? kCriticalReach : kNormalReach) + kRise * (1 - _risen);
}

const Damage& Damage::Root() const {
  const Damage* root = this;
  while (root->_parent) root = root->_parent;
  return *root;
}

void Damage::Animate() {
  const Pop& pop = isCritical ? kCriticalPop : kNormalPop;
  // Must be 0 before the rise starts, since each step moves the popup by the difference between
  // the new share and this one.
  _risen = 0;
  node().SetScale(1);
  _sequence = Tweens::Sequence(*this)
                  .Append(Tweens::Scale(node(), pop.firstScale, pop.scaleTime))
                  .Append(Tweens::Scale(node(), pop.secondScale, pop.scaleTime))
                  .AppendInterval(pop.holdTime)
                  // By steps, so that a stack that the shooter moves down meanwhile keeps its spacing.
                  .Append(Tweens::Custom(
                      *this, kRiseTime, [] {},
                      [this](float share) {
                        node().SetPosition(node().position() + Vec3(0, kRise * (share - _risen), 0));
                        _risen = share;
                        SetAlpha(1 - share);
                      }))
                  .OnComplete(Owned([this] { DestroySelf(); }));
}

// Call it after Set or SetSign, whose Init would otherwise overwrite the place chosen here.
// Without a parent it changes nothing and returns null.
Damage* Damage::Chain(Damage* parent) {
  if (!parent) return nullptr;
  _parent = parent;
  // One critical popup of the two is enough for the wider step, 17.55 instead of 13.
  const float step = (isCritical || parent->isCritical ? kCriticalPop : kNormalPop).stackStep;
  node().SetPosition(Vec2(parent->node().position()) +
                     Vec2(Random::Range(-kStackScatter, kStackScatter + 1), step));

  int depth = 0;
  // Counts the popups underneath, so a stack appears from the bottom up: the third one has two
  // below it and waits 2 * 0.03 = 0.06 seconds.
  for (const Damage* below = parent; below; below = below->_parent) ++depth;
  // Stops the animation that Init began, which would otherwise run on while the popup is hidden
  // and waiting.
  _sequence.Kill();
  node().SetActive(false);
  WorkTimer::Do(depth * kStackDelay, Owned([this] {
                  node().SetActive(true);
                  Animate();
                }));
  return this;
}

// Replaces alpha along with the colour, whereas SetAlpha leaves the colour as it is. During the
// fade the next step sets alpha again.
void Damage::SetColor(Color color) {
  for (const auto& number : _numbers) number->color = color;
}

void Damage::SetAlpha(float alpha) {
  for (const auto& number : _numbers) number->color.a = alpha;
}

void Damage::CleanUp() {
  // The sequence stops before the pictures go back, because its steps still write to them.
  // Emptying the list in the same move means that a second call returns nothing twice.
  _sequence.Kill();
  for (const auto& number : std::exchange(_numbers, {})) numberPool->Return(*number);
}

void Damage::DestroySelf() {
  CleanUp();
  DamageShooter::Instance->Remove(*this);
}

}  // namespace df
