/*
 * Turns the battle into two lists that answer how dangerous a spot is: circles that move, and
 * boxes that stay put. Watch rebuilds both lists at each look and works out speeds from the
 * positions kept from the look before, so it has to be called regularly. DangerAt then only reads
 * them, moving the circles ahead by the time asked for and adding up all that reaches the player.
 * Boxes are tested against the position of the feet, so the body's size is already worked into
 * those for traps and cannons.
 */
#include "playthrough/Threats.h"

#include "ai/BaseAI.h"
#include "battle/Scene_Game.h"
#include "engine/base/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "units/EnemyUnit.h"
#include "units/field/Cannon.h"
#include "units/field/Trap.h"
#include "units/field/WarningArea.h"
#include "units/player/PlayerUnit.h"
#include "units/projectiles/ArrowFactory.h"

namespace df {
namespace {

constexpr Vec2 kBodyCenter{0, 14};
constexpr Vec2 kBodyReach{10, 19};
/// The body is taller than it is wide, so a vertical gap counts for less.
constexpr Vec2 kGapScale{1, 0.62f};

constexpr float kShotRadius = 15, kShotMargin = 10;
constexpr float kEnemyRadius = 26, kBossRadius = 48, kEnemyMargin = 45;
constexpr float kNearMissDanger = 0.25f;
constexpr float kAimedAtDanger = 0.1f;
constexpr float kRushLength = 280;
constexpr float kLineOfFireLength = 600;
constexpr float kWarningMargin = 16;
constexpr float kWarningSpriteSize = 3.2f;
/// Anything faster has jumped rather than moved.
constexpr float kTopSpeed = 1200;

float RadiusOf(const EnemyUnit& enemy) {
  return enemy.resUnit->boss ? kBossRadius : kEnemyRadius;
}

template <class Visit>
void ForEachTrap(Inactive inactive, const Visit& visit) {
  for (const Trap* trap : Scene_Game::Instance->gameTransform->GetAllInChildren<Trap>(inactive)) {
    const auto* collider = trap->node().Get<Collider>();
    // Traps without a collider, or that do not hit the player, are left out.
    if (collider && trap->hitPlayer) visit(Threats::FeetTouching(collider->bounds()));
  }
}

}  // namespace

// Grows the box by the body's reach and shifts it down by the body's height above the feet. A box
// from (0, 0) to (20, 20) becomes (-10, -33) to (30, 25).
Bounds Threats::FeetTouching(const Bounds& box) {
  return {box.min - kBodyCenter - kBodyReach, box.max - kBodyCenter + kBodyReach};
}

std::vector<Bounds> Threats::TrapZones() {
  std::vector<Bounds> zones;
  ForEachTrap(Inactive::Include, [&](const Bounds& zone) { zones.push_back(zone); });
  return zones;
}

void Threats::Watch() {
  const Scene_Game& hub = *Scene_Game::Instance;
  _sinceLastLook = static_cast<float>(Time::now() - std::exchange(_lookedAt, Time::now()));
  // Has to come before any Track call, which writes to `_seen` and looks up `_seenBefore`.
  // Whatever is not tracked this time is forgotten after the next look.
  _seenBefore = std::exchange(_seen, {});
  _movers.clear();
  _zones.clear();

  for (const Arrow* shot : ArrowFactory::Instance->arrows()) {
    if (shot->live() && shot->team != hub.player->team)
      Track(shot->node(), shot->node().worldPosition(), kShotRadius, kShotMargin);
  }
  for (const EnemyUnit* enemy : hub.enemies) {
    if (!enemy || !enemy->live || enemy->hide) continue;
    Track(enemy->node(), Vec2(enemy->pos()) + kBodyCenter, RadiusOf(*enemy), kEnemyMargin);
    AddRushLane(*enemy);
  }
  for (const WarningArea* warning : hub.gameTransform->GetAllInChildren<WarningArea>()) AddWarning(*warning);
  for (const Cannon* cannon : hub.gameTransform->GetAllInChildren<Cannon>()) AddLineOfFire(*cannon);
  // These boxes are already in world coordinates, so their transform changes nothing.
  ForEachTrap(Inactive::Skip, [this](const Bounds& zone) { _zones.push_back({Affine{}, zone}); });
}

void Threats::Track(const Node& node, Vec2 position, float radius, float margin) {
  _seen[node.objectId()] = position;
  Vec2 velocity(0);
  if (const auto before = _seenBefore.find(node.objectId());
      before != _seenBefore.end() && _sinceLastLook > 0) {
    // A move of 6 units in 0.02 s gives 300 a second. Something seen for the first time counts as
    // standing still.
    velocity = (position - before->second) / _sinceLastLook;
  }
  _movers.push_back({position, glm::length(velocity) < kTopSpeed ? velocity : Vec2(0), radius, margin});
}

void Threats::AddRushLane(const EnemyUnit& enemy) {
  const BaseAI::State state = enemy.ai ? enemy.ai->state() : BaseAI::State::Idle;
  if (state != BaseAI::State::RushReady && state != BaseAI::State::Rush) {
    // Forgetting the lane lets the next rush take a fresh aim.
    _rushLanes.erase(enemy.objectId());
    return;
  }
  const float heading = AngleOf(Scene_Game::Instance->player->pos() - enemy.pos());
  const Zone lane{Affine::From(enemy.pos(), heading, Vec2(1)).Inverse(),
                  {{0, -RadiusOf(enemy)}, {kRushLength, RadiusOf(enemy)}}};
  // `try_emplace` keeps a lane that is already stored, so it stays aimed at where the player stood
  // when the wind-up was first seen, however he moves since.
  _zones.push_back(_rushLanes.try_emplace(enemy.objectId(), lane).first->second);
}

/// A cannon points along its negative x.
void Threats::AddLineOfFire(const Cannon& cannon) {
  const float angle = cannon.node().worldRotation();
  // The body's half-width across the line: 19 for a cannon at 0 degrees, 10 for one at 90.
  const float reach = glm::length(DirectionOf(angle + 90) * kBodyReach);
  _zones.push_back({Affine::From(Vec2(cannon.node().worldPosition()) - kBodyCenter, angle, Vec2(1)).Inverse(),
                    {{-kLineOfFireLength, -reach}, {0, reach}},
                    kAimedAtDanger});
}

void Threats::AddWarning(const WarningArea& warning) {
  const SpriteRenderer& picture = *warning.spriteRenderer;
  const Node& node = warning.node();
  const Vec2 size =
      picture.drawMode == SpriteRenderer::DrawMode::Sliced ? picture.size : Vec2(kWarningSpriteSize);
  // The transform leaves the scale out and the box takes it in, which keeps the margin at 16 world
  // units a side. `abs` is needed because a mirrored picture has a negative scale, which would
  // turn the box inside out.
  _zones.push_back({Affine::From(node.worldPosition(), node.worldRotation(), Vec2(1)).Inverse(),
                    Bounds::Around(Vec2(0), size * glm::abs(node.worldScale()) + 2 * kWarningMargin)});
}

// Dangers add up, so the result can pass 1. Only the movers depend on `seconds`; a zone counts the
// same at any moment.
float Threats::DangerAt(Vec2 feet, float seconds) const {
  float danger = 0;
  for (const Mover& mover : _movers) {
    const float gap =
        glm::length((mover.position + mover.velocity * seconds - feet - kBodyCenter) * kGapScale) -
        mover.radius;
    // Inside the radius danger runs from 1 at the edge to 2 at the middle; outside, it fades from
    // 0.25 to 0. For a shot of radius 15, a distance of 20 sideways leaves a gap of 5 and a danger
    // of 0.125, while 20 straight up counts as 12.4 and is a hit.
    if (gap < mover.margin)
      danger += gap < 0 ? 1 - gap / mover.radius : kNearMissDanger * (1 - gap / mover.margin);
  }
  for (const Zone& zone : _zones) {
    if (zone.box.Contains(zone.fromWorld.Apply(feet))) danger += zone.danger;
  }
  return danger;
}

}  // namespace df
