/*
 * Plays the attack patterns of a boss fight in three phases. PlayPattern looks up a method and a
 * shot speed by phase and index, sets the speed on the unit and runs the method. Patterns made of
 * several volleys schedule them ahead instead of waiting: the end time of one volley, plus a
 * pause, becomes the timeOffset of the next. What a pattern returns is its end time plus a closing
 * rest.
 */
#include "ai/bosses/EveBossAI.h"
#include "battle/Scene_Game.h"
#include "engine/base/Random.h"
#include "units/EnemyUnit.h"

namespace df {
namespace {

constexpr int kRepairKit = 9009;
constexpr float kFirstKitDelay = 0.1f;
/// Below this share of her health in the last phase, the spiral is longer and no kit drops.
constexpr float kDesperateShare = 0.34f;
constexpr float kDesperateSpiralSpeed = 170;

}  // namespace

float EveBossAI::PlayPattern(int idx) {
  struct Pattern {
    float (EveBossAI::*play)();
    float shotSpeed;
  };
  using Eve = EveBossAI;
  // Every row is as wide as the longest phase, so shorter rows end in null method pointers. An idx
  // must stay within its own phase's patterns.
  static constexpr Pattern kPatterns[kPhases][std::ranges::max(PATTERN_MAX)] = {
      {{&Eve::Scatter, 250},
       {&Eve::Combs, 350},
       {&Eve::StaggeredRows, 250},
       {&Eve::Stream, 400},
       {&Eve::FirstBackfire, 250}},
      {{&Eve::Pinwheel, 250},
       {&Eve::WallsWithAGap, 250},
       {&Eve::TwinStreams, 300},
       {&Eve::SecondBackfire, 250}},
      {{&Eve::Fans, 250}, {&Eve::Lattice, 150}, {&Eve::Spiral, 190}, {&Eve::LastBackfire, 250}},
  };
  // Phase and idx both count from 1: phase 3 with idx 2 reads kPatterns[2][1], the Lattice at
  // speed 150.
  const Pattern& pattern = kPatterns[_phase - 1][idx - 1];
  me->arrowSpeed = pattern.shotSpeed;
  return (this->*pattern.play)();
}

void EveBossAI::DropRepairKit() const {
  const Vec3 center(GetCenterPos(), 0);
  Scene_Game::Instance->CreateItem(center, kRepairKit, center, true);
}

// Phase 1

float EveBossAI::Scatter() {
  constexpr float kRest = 1;
  return ShootRanomBullet(20, 0.3f) + kRest;
}

float EveBossAI::Combs() {
  constexpr float kPause = 1.5f, kRest = 1;
  float time = 0;
  for (int i = 0; i < 4; ++i) time = ShootFromBothSides({.timeOffset = time, .shootGap = 0.5f}) + kPause;
  return time + kRest;
}

float EveBossAI::StaggeredRows() {
  constexpr float kPause = 0.7f, kRest = 2;
  const Dir side = LRRandom();
  float time = 0;
  // The offset swaps between 0.5 and 1.5 on the same side, so each row is shifted by 1 against the
  // one before.
  for (const float offset : {0.5f, 1.5f, 0.5f, 1.5f, 0.5f, 1.5f}) {
    time =
        ShootSideBullet({.dir = side, .timeOffset = time, .shootGap = 0.5f, .shootOffset = offset}) + kPause;
  }
  return time + kRest;
}

float EveBossAI::Stream() {
  constexpr float kRest = 3;
  return ShootSideBullet({.dir = LRRandom(), .timeTerm = 0.1f, .shootGap = 2, .target = TargetType::Player}) +
         kRest;
}

float EveBossAI::FirstBackfire() {
  constexpr float kRest = 4;
  After(kFirstKitDelay, [this] { DropRepairKit(); });
  return ShootFromBothSides({.target = TargetType::Me}) + kRest;
}

// Phase 2

float EveBossAI::Pinwheel() {
  constexpr float kPause = 0.5f, kRest = 1;
  // Offsets go with the place in the sequence, not with the side, and there must be one for each
  // side drawn.
  constexpr float kOffsets[] = {0.5f, 0.5f, 1.5f, 1.5f};
  const auto sides = DirRandomSequence();
  float time = 0;
  for (std::size_t i = 0; i < sides.size(); ++i) {
    const Volley volley{
        .dir = sides[i], .timeOffset = time, .timeTerm = 0.1f, .shootGap = 0.5f, .shootOffset = kOffsets[i]};
    time = ShootSideBullet(volley) + kPause;
  }
  return time + kRest;
}

float EveBossAI::WallsWithAGap() {
  constexpr float kPause = 1.2f, kRest = 1;
  const Dir side = LRRandom();
  int gap = -1;
  float time = 0;
  for (int i = 0; i < 6; ++i) {
    const int drawn = Random::Range(0, GetCurrentPhaseSize().y - 1);
    // Drawing the last gap again moves it on by one, so two walls in a row never share a gap:
    // after gap 2, a drawn 2 becomes 3. The range is one short to leave room for that step.
    gap = drawn == gap ? drawn + 1 : drawn;
    time = ShootSideBullet({.dir = side, .timeOffset = time, .except = gap}) + kPause;
  }
  return time + kRest;
}

float EveBossAI::TwinStreams() {
  constexpr float kRest = 3;
  return ShootFromBothSides({.timeTerm = 0.1f, .shootGap = 2, .target = TargetType::Player}) + kRest;
}

float EveBossAI::SecondBackfire() {
  constexpr float kRest = 3;
  DropRepairKit();
  return ShootFromBothSides({.shootGap = 1.5f, .target = TargetType::Me}) + kRest;
}

// Phase 3

float EveBossAI::Fans() {
  constexpr float kPause = 1.2f, kRest = 2;
  Dir side = DirRandom();
  float time = 0;
  for (int i = 0; i < 4; ++i) {
    side = DirRandom(side);
    time = ShootSideBullet({.dir = side, .timeOffset = time, .shootGap = 2, .target = TargetType::Center}) +
           kPause;
  }
  return time + kRest;
}

/// The one safe cell is where the open row and the open column cross.
float EveBossAI::Lattice() {
  constexpr float kPause = 0.3f, kRest = 2.5f;
  Volley rows{.dir = LRRandom(), .except = Random::Range(0, GetCurrentPhaseSize().y)};
  Volley columns{.dir = UDRandom(), .except = Random::Range(0, GetCurrentPhaseSize().x)};
  float time = 0;
  for (int i = 0; i < 5; ++i) {
    // Rows and columns start together in each round. Only the columns' end time carries on, and
    // the two openings stay put for all five rounds.
    rows.timeOffset = columns.timeOffset = time;
    ShootSideBullet(rows);
    time = ShootSideBullet(columns) + kPause;
  }
  return time + kRest;
}

float EveBossAI::Spiral() {
  constexpr float kRest = 3;
  const bool desperate = me->hpPer() < kDesperateShare;
  // Replaces the 190 that PlayPattern has just set, so it must come before the shooting.
  if (desperate) me->arrowSpeed = kDesperateSpiralSpeed;
  return ShootSquareBullet(0.05f, 1.5f, desperate ? 3 : 1) + kRest;
}

float EveBossAI::LastBackfire() {
  constexpr float kRest = 3;
  if (me->hpPer() > kDesperateShare) DropRepairKit();
  // Its end time is dropped: neither side waits for the other, and the right one's end sets the
  // length.
  ShootSideBullet({.dir = Dir::Left, .shootGap = 1.5f, .target = TargetType::Me});
  return ShootSideBullet({.dir = Dir::Right, .shootGap = 1.5f, .shootOffset = 0, .target = TargetType::Me}) +
         kRest;
}

}  // namespace df
