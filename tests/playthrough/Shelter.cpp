/*
 * Scores a grid of standing places in Eve's arena and returns the cheapest one for the player's
 * feet. Lines of fire are gathered once, from the cannons and the enemy shots in flight; each grid
 * point is then charged for the lines that cross a body there, for the walk and for its distance
 * from the middle. The scene, the player and the arrow factory must exist before it is called.
 */
#include "playthrough/Shelter.h"

#include "ai/bosses/EveBossAI.h"
#include "battle/Scene_Game.h"
#include "engine/scene/Node.h"
#include "units/field/Cannon.h"
#include "units/player/PlayerUnit.h"
#include "units/projectiles/Arrow.h"
#include "units/projectiles/ArrowFactory.h"

namespace df {
namespace {

constexpr Vec2 kBodyCenter{0, 16};
constexpr Vec2 kBodyReach{15, 24};
constexpr float kSearchStep = 8;
constexpr float kEdgeMargin = 16;
/// What a unit of walking, and of distance from the middle, costs beside a line of fire.
constexpr float kWalkCost = 0.004f;
constexpr float kOffCenterCost = 0.002f;

struct LineOfFire {
  Vec2 from, along;

  bool Crosses(Vec2 body) const {
    const Vec2 across{-along.y, along.x};
    // `along` has length 1. The sideways reach depends on its direction: 24 against a horizontal
    // line, 15 against a vertical one, about 20 against a diagonal. A body up to 24 behind the
    // start still counts.
    return glm::dot(body - from, along) > -kBodyReach.y &&
           std::abs(glm::dot(body - from, across)) < glm::length(across * kBodyReach);
  }
};

std::vector<LineOfFire> LinesOfFire(const Scene_Game& hub) {
  std::vector<LineOfFire> lines;
  for (const Cannon* cannon : hub.gameTransform->GetAllInChildren<Cannon>()) {
    lines.push_back({Vec2(cannon->node().position()), -DirectionOf(cannon->node().worldRotation())});
  }
  for (const Arrow* shot : ArrowFactory::Instance->arrows()) {
    if (shot->live() && shot->team != hub.player->team)
      lines.push_back({Vec2(shot->node().position()), shot->heading()});
  }
  return lines;
}

}  // namespace

Vec2 FindShelter(const EveBossAI& eve) {
  const Scene_Game& hub = *Scene_Game::Instance;
  const auto lines = LinesOfFire(hub);
  const Vec2 here = Vec2(hub.player->pos()) + kBodyCenter;
  const Vec2 center = eve.GetCenterPos();
  const Vec2 reach = center - eve.GetCurrentPhasePos() - kEdgeMargin;

  Vec2 best = here;
  float lowest = std::numeric_limits<float>::max();
  // An arena smaller than the margins gives negative steps, so neither loop runs and the player's
  // own position is returned.
  const glm::ivec2 steps = glm::ivec2(glm::floor(2.f * reach / kSearchStep));
  for (int row = 0; row <= steps.y; ++row) {
    for (int column = 0; column <= steps.x; ++column) {
      const Vec2 body = center - reach + kSearchStep * Vec2(column, row);
      const auto crossing =
          std::ranges::count_if(lines, [body](const LineOfFire& line) { return line.Crosses(body); });
      // One line weighs as much as 250 units of walking. A point crossed once, 50 from the player
      // and 100 from the middle, costs 1.4; an uncrossed one at 200 and 150 costs 1.1 and wins.
      const float cost = static_cast<float>(crossing) + kWalkCost * glm::distance(body, here) +
                         kOffCenterCost * glm::distance(body, center);
      if (cost >= lowest) continue;
      lowest = cost;
      best = body;
    }
  }
  // The search moves the middle of the body, while callers get a position for the feet.
  return best - kBodyCenter;
}

}  // namespace df
