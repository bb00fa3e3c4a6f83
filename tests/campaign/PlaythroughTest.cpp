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

}  // namespace
}  // namespace df
