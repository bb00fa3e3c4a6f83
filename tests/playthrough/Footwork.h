#pragma once

#include <cstdint>

#include "playthrough/Terrain.h"
#include "playthrough/Threats.h"

namespace df {

class Warp;

/// Chooses where to push the stick: the way that the bot wants to go, bent around whatever would hit it.
class Footwork {
 public:
  /// Looks around. Call it before each choice. Every gate but `exit` is kept clear of.
  void Look(const Warp* exit);

  Vec2 Approach(Vec2 goal);
  /// Straight there, over open floor.
  Vec2 StepTo(Vec2 goal);
  /// Stays about `range` from an enemy, where there is room to dodge.
  Vec2 KeepDistance(Vec2 enemy, float range);
  Vec2 StandBy() { return Choose(Vec2(0), 0); }

 private:
  Vec2 Choose(Vec2 wish, float needForRoom);
  /// Plays a direction out in thought and adds up what it runs into.
  float RiskOf(Vec2 direction, int stepsWalked, float needForRoom) const;
  /// The lowest risk among walking on and stopping sooner or later, as one does to stand in a gap.
  float RiskOf(Vec2 direction, float needForRoom) const;

  Terrain _terrain;
  Threats _threats;
  std::vector<Bounds> _wrongGates;
  ObjectId _surveyedMap, _surveyedExit;
  std::int64_t _surveyedAt = 0;
  Vec2 _lastChoice{0};
};

}  // namespace df
