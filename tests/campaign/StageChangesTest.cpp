#include <gmock/gmock.h>

#include <algorithm>

#include "core/timers/WorkTimer.h"
#include "engine/base/Object.h"
#include "engine/tween/Tweens.h"
#include "support/BattleFixture.h"
#include "support/MemoryInUse.h"

namespace df {
namespace {

/// What a stage may leave behind when the next one replaces it.
struct Census {
  std::size_t objects = 0, timers = 0, tweens = 0, bytes = 0;

  static Census Take() {
    return {ObjectId::liveCount(), WorkTimer::count(), static_cast<std::size_t>(Tweens::liveCount()),
            MemoryInUse()};
  }
  Census Most(const Census& other) const {
    return {std::max(objects, other.objects), std::max(timers, other.timers), std::max(tweens, other.tweens),
            std::max(bytes, other.bytes)};
  }
};

// Fields, a charging room, labs, bosses and an event, from every floor.
constexpr int kStages[] = {101, 111, 120, 203, 210, 213, 219, 220, 302, 309,
                           313, 403, 412, 420, 502, 513, 520, 604, 611, 620};
constexpr int kChanges = 200;
constexpr int kFramesOnEachStage = 20;
/// Caches fill over the first laps.
constexpr int kWarmingLaps = 3;
/// Enemies drop and spawn at random (a whole body more or less, where a row has a "SpawnRate"), so the same
/// stage holds some objects more or less each time; a leak of one object a stage change would still show.
constexpr std::size_t kObjectsOfSlack = 64;
/// The log that the harness keeps grows by a few lines a stage; nothing else should.
constexpr std::size_t kBytesOfSlack = 256 * 1024;

TEST(StageChanges, LeaveNoObjectsTimersTweensOrMemoryBehind) {
  BattleHarness game;
  game.StartRun(BattleHarness::ArmedSave());
  // Every lap after the warming ones must stay within what they reached.
  Census warm, later;
  for (int change = 0; change < kChanges; ++change) {
    game.GoToStage(kStages[change % std::size(kStages)]);
    game.Step(kFramesOnEachStage);
    Census& lap = change < kWarmingLaps * int{std::size(kStages)} ? warm : later;
    lap = lap.Most(Census::Take());
  }
  EXPECT_LE(later.objects, warm.objects + kObjectsOfSlack);
  EXPECT_LE(later.timers, warm.timers);
  EXPECT_LE(later.tweens, warm.tweens);
  EXPECT_LE(later.bytes, warm.bytes + kBytesOfSlack);
  EXPECT_THAT(game.TakeErrors(), testing::IsEmpty());
}

}  // namespace
}  // namespace df
