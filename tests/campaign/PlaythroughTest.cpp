#include "playthrough/Playthrough.h"

#include <gmock/gmock.h>

#include <sstream>

namespace df {
namespace {

TEST(Playthrough, TheBotClearsTheFirstFloorFromANewGame) {
  constexpr int kFirstBoss = 120;
  std::ostringstream diary;
  const PlaythroughResult result = PlayThrough({.until = kFirstBoss + 1}, diary);

  EXPECT_EQ(result.lastClearedStage, kFirstBoss) << diary.str();
  EXPECT_THAT(result.errors, testing::IsEmpty());
}

}  // namespace
}  // namespace df
