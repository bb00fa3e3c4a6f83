/*
 * Turns the patterns' volleys into single cannons and their shots. The volley methods schedule
 * each cannon with After and return when the placing ends, which leaves out the aiming time.
 * PlaceSideCannon works out position and aim, ShootBulletImpl sets up the cannon and a timer for
 * its shot, and FireCannon has the boss fire from there. The timer keys gathered in _bullets are
 * what a change of phase waits for.
 */
#include "ai/bosses/EveBossAI.h"
#include "core/Constants.h"
#include "core/assets/SimpleAssetDB.h"
#include "core/timers/WorkTimer.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/templates/Templates.h"
#include "units/EnemyUnit.h"
#include "units/field/Cannon.h"

namespace df {
namespace {

using Dir = EveBossAI::Dir;

constexpr int kSides = 4;
constexpr float kVolleyAimTime = 1;
constexpr float kScatterAimTime = 0.5f;

// The shots as her row numbers them.
constexpr int kOwnShot = 1;
constexpr int kTurnedShot = 2;
constexpr int kTurnedDamage = 15000;

/// A side of the arena: the corner where it begins, as a share of the arena's size, and the way it runs.
struct Edge {
  Vec2 corner;
  Vec2 along;

  // A quarter turn clockwise from the way the side runs. It points into the arena only because the
  // sides run clockwise: Left runs up (0, 1) and gives (1, 0), to the right.
  Vec2 inward() const { return {along.y, -along.x}; }
};

/// In the order of Dir.
constexpr Edge kEdges[kSides] = {{{0, 0}, {0, 1}}, {{0, 1}, {1, 0}}, {{1, 1}, {0, -1}}, {{1, 0}, {-1, 0}}};

Dir Clockwise(Dir dir, int steps) {
  return static_cast<Dir>((static_cast<int>(dir) + steps) % kSides);
}

}  // namespace

Dir EveBossAI::LRRandom() {
  return Random::Range(0, 2) == 0 ? Dir::Left : Dir::Right;
}

Dir EveBossAI::UDRandom() {
  return Clockwise(LRRandom(), 1);
}

Dir EveBossAI::DirRandom() {
  return static_cast<Dir>(Random::Range(0, kSides));
}

Dir EveBossAI::DirRandom(Dir dir) {
  // One to three steps never come back to the starting side; zero or four would.
  return Clockwise(dir, Random::Range(1, kSides));
}

std::array<Dir, 4> EveBossAI::DirRandomSequence() {
  const Dir first = DirRandom();
  return {first, Clockwise(first, 1), Clockwise(first, 2), Clockwise(first, 3)};
}

float EveBossAI::ShootRanomBullet(int count, float term) {
  for (int i = 0; i < count; ++i) {
    After(static_cast<float>(i) * term, [this] {
      // Drawn when the cannon is placed, so the arena is the one of that moment. The cannon stands
      // on the left or right rim at a random height.
      const Vec2 share{LRRandom() == Dir::Left ? 0.f : 1.f, Random::Value()};
      const Vec2 pos = GetCurrentPhasePos() + share * Vec2(GetCurrentPhaseSize()) * kCell;
      ShootBulletImpl(pos, kScatterAimTime, std::nullopt, true);
    });
  }
  return static_cast<float>(count) * term;
}

float EveBossAI::ShootSideBullet(const Volley& volley) {
  const Vec2 cells = GetCurrentPhaseSize();
  // This may be a fraction: 17 cells at half a cannon per cell give 8.5, so nine cannons are
  // placed, 0 to 8. One left out still takes up its time.
  const float count = volley.shootGap * (IsLR(volley.dir) ? cells.y : cells.x);
  for (int i = 0; static_cast<float>(i) < count; ++i) {
    if (i == volley.except) continue;
    After(volley.timeOffset + static_cast<float>(i) * volley.timeTerm,
          [this, volley, i] { PlaceSideCannon(volley, i); });
  }
  return volley.timeOffset + count * volley.timeTerm;
}

float EveBossAI::ShootFromBothSides(Volley volley) {
  volley.dir = Dir::Left;
  ShootSideBullet(volley);
  volley.dir = Dir::Right;
  // Both sides are equally long, so either end time serves for the pair. The left row runs up and
  // the right one down, so the same index lies at opposite heights.
  return ShootSideBullet(volley);
}

float EveBossAI::ShootSquareBullet(float timeTerm, float shootGap, int count) {
  const auto sides = DirRandomSequence();
  Volley volley{
      .timeTerm = timeTerm, .shootGap = shootGap, .target = TargetType::Center, .showEffect = false};
  for (int i = 0; i < count * kSides; ++i) {
    volley.dir = sides[i % kSides];
    // Each side starts when the one before it ends. In phase 1, with one cannon per cell and 0.1
    // seconds between them, a round takes 0.8 + 1.7 + 0.8 + 1.7 = 5 seconds.
    volley.timeOffset = ShootSideBullet(volley);
  }
  return volley.timeOffset;
}

void EveBossAI::PlaceSideCannon(const Volley& volley, int index) {
  const Edge& edge = kEdges[static_cast<int>(volley.dir)];
  // Index 2 at one cannon per cell and an offset of 0.5 lies 2.5 cells, or 80 units, along the
  // side.
  const float cellsAlong = volley.shootOffset + static_cast<float>(index) / volley.shootGap;
  const Vec2 pos =
      GetCurrentPhasePos() + (edge.corner * Vec2(GetCurrentPhaseSize()) + edge.along * cellsAlong) * kCell;

  // Stays empty for TargetType::Player, which makes the cannon follow the player.
  std::optional<Vec2> aim;
  if (volley.target == TargetType::Line) aim = pos + edge.inward();
  if (volley.target == TargetType::Center) aim = GetCenterPos();
  if (volley.target == TargetType::Me) aim = Vec2(me->pos());
  ShootBulletImpl(pos, kVolleyAimTime, aim, volley.showEffect);
}

std::vector<const Node*> EveBossAI::WhatItFightsWith() const {
  std::vector<const Node*> cannons;
  for (const Handle<Node>& cannon : _cannons) {
    if (cannon && cannon->activeInHierarchy()) cannons.push_back(cannon.get());
  }
  return cannons;
}

void EveBossAI::ShootBulletImpl(Vec2 pos, float delay, std::optional<Vec2> to, bool showEffect) {
  if (!me) return;
  const Node* source = SimpleAssetDB::GetTemplate("Cannon");
  if (!source) return Log::Error("Eve needs the template \"Cannon\"");

  // An exact comparison works because PlaceSideCannon has just copied her position in the same
  // call. The answer is kept for the shot, so it holds even if she has moved by then.
  const bool toMe = to == Vec2(me->pos());
  auto& cannon = Instantiate(source, me->node().parent()).Require<Cannon>();
  if (to) {
    cannon.Init(pos, delay, *to, toMe, showEffect);
  } else {
    cannon.Init(pos, delay, me->target ? &me->target->node() : nullptr, false, showEffect);
  }
  // Drops the cannons that are gone, so the list does not grow throughout the fight.
  std::erase(_cannons, nullptr);
  _cannons.emplace_back(&cannon.node());
  _bullets.push_back(
      WorkTimer::Do(delay, WhileFighting([this, pos, to, toMe] { FireCannon(pos, to, toMe); })));
}

void EveBossAI::FireCannon(Vec2 pos, std::optional<Vec2> to, bool toMe) {
  // All cannons fire through the same unit, so the arrow is chosen anew for each shot; otherwise a
  // turned shot's arrow would carry over to the next ordinary one.
  me->arrowTemplate = row().GetValueText(Key("ArrowPrefab", toMe ? kTurnedShot : kOwnShot), "");
  me->arrowRange = row().GetValueFloat(Key("ArrowRange", kOwnShot), -1);
  const DamageInfo record{.value = me->atk};
  if (!to) return me->ShootSkill(0, true, record, Vec3(pos, 0));

  Arrow* shot = me->ShootSkillTo(*to, record, Vec3(pos, 0));
  // A turned shot changes sides to count as the player's, and its fixed damage replaces her own
  // attack value.
  if (shot && toMe) shot->SetTeam(Constants::Team::Player).SetDamage({.value = kTurnedDamage});
}

}  // namespace df
