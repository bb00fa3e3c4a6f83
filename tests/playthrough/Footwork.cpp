/*
 * Turns a wish to move into one of 16 directions or standing still, whichever costs least. The
 * public moves build a wish whose length says how strongly it pulls, and Choose weighs it against
 * the risk of playing each direction out for 20 steps of 0.05 s, one second in all. Look must come
 * first, as it refreshes the threats, the terrain and the gates that those thoughts read.
 */
#include "playthrough/Footwork.h"

#include "battle/Map.h"
#include "battle/Scene_Game.h"
#include "battle/Warp.h"
#include "engine/base/Time.h"
#include "playthrough/Errands.h"
#include "units/player/PlayerUnit.h"

namespace df {
namespace {

/// Cover breaks and doors open, so the floor is surveyed again now and then.
constexpr int kFramesBetweenSurveys = 8 * Time::kFramesPerSecond;
constexpr Vec2 kGateSize{28, 12};

constexpr int kDirections = 16;
constexpr int kThoughtSteps = 20;
constexpr int kWalkLengths[] = {kThoughtSteps, 11, 6, 2};
constexpr float kNegligibleRisk = 0.5f;
constexpr float kThoughtStep = 0.05f;
/// How much less each later step of a thought counts.
constexpr float kDiscount = 0.94f;
constexpr float kDangerWeight = 4;
constexpr float kSteadiness = 0.05f;

constexpr float kStepSlack = 5;
constexpr float kStepPull = 4;
constexpr float kRangeSlack = 25;
constexpr float kRangePull = 0.5f;
constexpr float kFightingRoom = 1;

}  // namespace

void Footwork::Look(const Warp* exit) {
  _threats.Watch();
  const Map& map = *Scene_Game::Instance->currentMap;
  const ObjectId exitId = exit ? exit->objectId() : ObjectId{};
  const bool unchanged = map.objectId() == _surveyedMap && exitId == _surveyedExit;
  // The threats above are refreshed at every call, but the floor only for a new map, another exit
  // or after eight seconds.
  if (unchanged && Time::frame() < _surveyedAt + kFramesBetweenSurveys) return;
  _surveyedMap = map.objectId();
  _surveyedExit = exitId;
  _surveyedAt = Time::frame();

  _wrongGates.clear();
  for (const Warp* gate : Errands::OpenGates()) {
    if (gate != exit)
      _wrongGates.push_back(Threats::FeetTouching(Bounds::Around(gate->node().worldPosition(), kGateSize)));
  }
  auto shunned = Threats::TrapZones();
  shunned.insert(shunned.end(), _wrongGates.begin(), _wrongGates.end());
  _terrain.Survey(map, shunned);
}

Vec2 Footwork::Approach(Vec2 goal) {
  _terrain.SetGoal(goal);
  return Choose(_terrain.WayFrom(Scene_Game::Instance->player->pos()), 0);
}

Vec2 Footwork::StepTo(Vec2 goal) {
  const Vec2 way = goal - Vec2(Scene_Game::Instance->player->pos());
  return Choose(glm::length(way) < kStepSlack ? Vec2(0) : Normalized(way) * kStepPull, 0);
}

Vec2 Footwork::KeepDistance(Vec2 enemy, float range) {
  const Vec2 offset = enemy - Vec2(Scene_Game::Instance->player->pos());
  const float excess = glm::length(offset) - range;
  // The sign of the excess turns the wish around: for a range of 100, an enemy at 140 pulls the
  // bot closer, one at 60 pushes it away, and one at 110 is within the slack.
  return Choose(std::abs(excess) < kRangeSlack ? Vec2(0) : Normalized(offset * excess) * kRangePull,
                kFightingRoom);
}

Vec2 Footwork::Choose(Vec2 wish, float needForRoom) {
  Vec2 best(0);
  // Standing still gets a head start of 0.1. Repeating the last direction gains only 0.05, so
  // without a wish and at equal risk the bot rests.
  float lowest = RiskOf(best, needForRoom) - 2 * kSteadiness;
  for (int turn = 0; turn < kDirections; ++turn) {
    const Vec2 direction = DirectionOf(AngleOf(wish) + 360.f * turn / kDirections);
    const float cost = RiskOf(direction, needForRoom) - glm::dot(direction, wish + _lastChoice * kSteadiness);
    if (cost >= lowest) continue;
    lowest = cost;
    best = direction;
  }
  return _lastChoice = best;
}

float Footwork::RiskOf(Vec2 direction, float needForRoom) const {
  float lowest = std::numeric_limits<float>::max();
  for (const int steps : kWalkLengths) {
    lowest = std::min(lowest, RiskOf(direction, steps, needForRoom));
    // Standing still comes out the same for every walk length, so one pass is enough.
    if (lowest < kNegligibleRisk || direction == Vec2(0)) break;
  }
  return lowest;
}

float Footwork::RiskOf(Vec2 direction, int stepsWalked, float needForRoom) const {
  const PlayerUnit& player = *Scene_Game::Instance->player;
  const Vec2 stride =
      direction * player.speed * (player.speedRatio + player.additionalSpeedRatio) * kThoughtStep;
  Vec2 feet = player.pos();
  float risk = 0, weight = kDangerWeight;
  for (int step = 1; step <= kThoughtSteps; ++step, weight *= kDiscount) {
    // A blocked stride slides along the wall by its x or y part alone. When no part is free, or
    // the walk is over, the feet stay put and the danger there still adds up.
    for (const Vec2& move : {stride, Vec2(stride.x, 0), Vec2(0, stride.y)}) {
      if (step > stepsWalked || !_terrain.IsFree(feet + move)) continue;
      feet += move;
      break;
    }
    const auto gates =
        std::ranges::count_if(_wrongGates, [feet](const Bounds& gate) { return gate.Contains(feet); });
    // A wrong gate counts only in the first two steps, yet adds 4 + 3.76 = 7.76, more than the
    // pull of 4 in StepTo can outweigh.
    risk += weight * _threats.DangerAt(feet, step * kThoughtStep) + (step <= 2 ? weight * gates : 0);
  }
  return risk + needForRoom * _terrain.Confinement(feet);
}

}  // namespace df
