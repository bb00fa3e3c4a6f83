#include "battle/Game.h"
#include "engine/input/Input.h"
#include "support/BattleFixture.h"

namespace df {
namespace {

using EndingTest = BattleFixture;

TEST_F(EndingTest, WalkToTheLiftRecordsTheClearAndTheNextRunOffersTheRanking) {
  SaveData save = ArmedSave();
  save.timeScore = 1234;
  save.lastLabStage = 720;
  StartRun(save);
  Hold(Key::RightArrow);
  ASSERT_TRUE(RunUntil(
      [&] {
        Press(Key::Return);
        return Game::Instance->IsLobby();
      },
      30));
  Release(Key::RightArrow);

  Restart();
  EXPECT_EQ(saved().clearRecord, 1234);
  StartRun();
  Run(1);
  EXPECT_EQ(stage().id, 1);
  EXPECT_TRUE(hub().attackable);
  EXPECT_TRUE(Find("RankingRegisterPanel").active());
}

}  // namespace
}  // namespace df
