/*
 * Schedules delayed, looping and conditional callbacks, lets harness time pass and reads from a
 * running total which of them ran. The amounts added are mostly different powers of ten, so one
 * sum tells the callbacks apart. New items are pending until the next pass over the timers, and
 * several tests depend on whether a frame has passed between two calls.
 */
#include "core/timers/WorkTimer.h"

#include <gmock/gmock.h>

#include "engine/base/Time.h"
#include "engine/scene/Scene.h"
#include "support/Harness.h"

namespace df {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class WorkTimerTest : public testing::Test {
 protected:
  // The action is tied to owner, so it can run only while that object lives.
  Action Add(int amount) {
    return owner.Owned([this, amount] { total += amount; });
  }

  Harness game;
  Object owner;
  int total = 0;
};

TEST_F(WorkTimerTest, PendingItemIsInvisibleUntilTheNextPass) {
  WorkTimer::Do("key", 1, Add(1));
  EXPECT_TRUE(WorkTimer::IsDone("key"));
  // The item is not registered yet, so this Stop finds nothing and the item runs on.
  WorkTimer::Stop("key");
  game.Run(0.5f);
  EXPECT_NEAR(WorkTimer::GetTime("key"), 0.5f, 0.001f);
  // The 2 seconds count from this call. If the 0.5 already waited were included, the item would
  // fire within the next 1.9.
  WorkTimer::ChangeTime("key", 2);
  game.Run(1.9f);
  EXPECT_EQ(total, 0);
  game.Run(0.2f);
  EXPECT_EQ(total, 1);
  EXPECT_EQ(WorkTimer::GetTime("key"), -1);
}

TEST_F(WorkTimerTest, KeyInUseIsReplacedOnlyWithRefresh) {
  WorkTimer::Do("kept", 1, Add(1));
  WorkTimer::Do("kept", 1, Add(1000));
  WorkTimer::Do("replaced", 1, Add(1000));
  game.Step();
  WorkTimer::Do("kept", 1, Add(1000));
  // Both refreshes come in the same frame, and the later one wins: 10 from here and 1 from the
  // kept item make 11.
  WorkTimer::Do("replaced", 1, Add(1000), {}, false, -1, true);
  WorkTimer::Do("replaced", 1, Add(10), {}, false, -1, true);
  game.Run(2);
  EXPECT_EQ(total, 11);
  EXPECT_THAT(game.TakeErrors(), ElementsAre("[WorkTimer] Already contains UpdateItem: kept"));
}

TEST_F(WorkTimerTest, LoopsFireTheirCount) {
  // A count of 0 still fires once, and -1 repeats without end: 5.1 seconds hold ten waits of 0.5,
  // with a little to spare for frame rounding.
  for (const auto& [loopCount, calls] : {std::pair{3, 3}, {0, 1}, {-1, 10}}) {
    total = 0;
    const auto key = WorkTimer::Do(0.5f, Add(1), {}, true, loopCount);
    game.Run(5.1f);
    EXPECT_EQ(total, calls) << loopCount;
    WorkTimer::Stop(key);
  }
}

TEST_F(WorkTimerTest, PauseAndConditionsHoldItemsButNotRoutines) {
  bool open = false;
  WorkTimer::Do(0.5f, Add(1));
  WorkTimer::Do(0.5f, Add(10), owner.Owned([&] { return open; }));
  WorkTimer::DoRoutine(0.5f, Add(100));
  WorkTimer::Pause();
  game.Run(1);
  EXPECT_EQ(total, 100);
  WorkTimer::Resume();
  game.Run(1);
  // Only the unconditional item adds its 1. The other is due as well, but it waits until its
  // condition holds.
  EXPECT_EQ(total, 101);
  open = true;
  game.Run(1);
  EXPECT_EQ(total, 111);
}

TEST_F(WorkTimerTest, FailingCallbackFinishesAndStarvesNobody) {
  WorkTimer::Do(0.1f, [] { throw Error("boom"); });
  WorkTimer::Do(0.1f, Add(1));
  game.Run(1);
  EXPECT_EQ(total, 1);
  EXPECT_THAT(game.TakeErrors(), ElementsAre(HasSubstr("boom")));
}

TEST_F(WorkTimerTest, CallbackMayClearEverythingAndScheduleAgain) {
  // Clears the list while it is being worked through, then takes its own key again. The item worth
  // 1000, due at the same time, must be gone as well.
  WorkTimer::Do("key", 0.1f, owner.Owned([this] {
    WorkTimer::ClearAll();
    WorkTimer::Do("key", 0.1f, Add(1));
  }));
  WorkTimer::Do(0.1f, Add(1000));
  game.Run(1);
  EXPECT_EQ(total, 1);
}

TEST_F(WorkTimerTest, ItemsEndWithTheirObjectAndItsKeyIsNotInherited) {
  // The optional builds its second Object in the same storage, so both have one address. A key
  // bound to the address alone would pass the old cooldown on to the new object.
  std::optional<Object> sameAddress(std::in_place);
  WorkTimer::Do(*sameAddress, "cooldown", 5, Add(1));
  WorkTimer::Do(0.1f, sameAddress->Owned([this] { ++total; }), {}, true);
  game.Step();
  EXPECT_FALSE(WorkTimer::IsDone(*sameAddress, "cooldown"));
  sameAddress.emplace();
  EXPECT_TRUE(WorkTimer::IsDone(*sameAddress, "cooldown"));
  game.Run(6);
  EXPECT_EQ(total, 0);
  EXPECT_EQ(WorkTimer::count(), 0);
}

TEST_F(WorkTimerTest, StoppedLoopRoutineFinishesItsWait) {
  WorkTimer::LoopRoutine(1, Add(1), "loop");
  game.Run(2.5f);
  WorkTimer::StopLoopRoutine("loop");
  game.Run(3);
  // Calls come at 1 and 2 seconds. The stop at 2.5 does not cut the wait under way, so a third
  // call comes at 3 and none after it.
  EXPECT_EQ(total, 3);
}

}  // namespace
}  // namespace df
