#include "playthrough/Playthrough.h"

#include <gmock/gmock.h>

#include <sstream>

namespace df {
namespace {

TEST(Playthrough, TheBotClearsTheFieldsOfTheFirstFloorFromANewGame) {
  constexpr int kChargeRoom = 119;
  std::ostringstream diary;
  const PlaythroughResult result = PlayThrough({.until = kChargeRoom}, diary);

  EXPECT_EQ(result.stage, kChargeRoom) << diary.str();
  EXPECT_THAT(result.errors, testing::IsEmpty());
}

}  // namespace
}  // namespace df
