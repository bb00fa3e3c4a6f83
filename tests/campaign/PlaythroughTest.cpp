#include "playthrough/Playthrough.h"

#include <gmock/gmock.h>

#include <sstream>

namespace df {
namespace {

TEST(Playthrough, TheBotPlaysFromANewGameToTheRanking) {
  std::ostringstream diary;
  const PlaythroughResult result = PlayThrough({}, diary);

  EXPECT_TRUE(result.ended) << diary.str();
  EXPECT_THAT(result.errors, testing::IsEmpty());
}

TEST(Playthrough, QuittingAtRandomMomentsLosesNothingAndLeavesTheGameWinnable) {
  constexpr int kQuits = 6;
  std::ostringstream diary;
  const PlaythroughResult result = PlayThrough({.seed = 2, .quits = kQuits}, diary);

  EXPECT_TRUE(result.ended) << diary.str();
  EXPECT_EQ(result.quits, kQuits);
  EXPECT_THAT(result.errors, testing::IsEmpty());
}

// Someone new, who takes a while over each room and box and answers late, walks the first floor's fields from
// the first lab to the next with the countdown still white: it never came near to running out.
TEST(Playthrough, AStrangerWithoutHurryCrossesTheFirstFloorsFieldsWithTimeToSpare) {
  constexpr float kYellowTime = 60;
  for (const std::uint64_t seed : {3, 4}) {
    SCOPED_TRACE(seed);
    std::ostringstream diary;
    const PlaythroughResult result = PlayThrough({.seed = seed, .until = 110, .stranger = true}, diary);

    EXPECT_TRUE(result.arrived) << diary.str();
    EXPECT_EQ(result.deaths, 0) << diary.str();
    EXPECT_GT(result.leastCountdown, kYellowTime) << diary.str();
    EXPECT_THAT(result.errors, testing::IsEmpty());
  }
}

}  // namespace
}  // namespace df
