/*
 * Takes whole runs through their beginnings and ends: new game, resume, death, retry, return to
 * the lobby and data reset. The tests change the stored save or the live hub, leave the run by one
 * of these ways, start another, and check what was carried over and what was dropped. Restart
 * followed by StartRun goes through a fresh launch, while Clear and SetGame replace the run inside
 * the same one, so state that outlives a run shows up in the second way.
 */
#include "battle/Game.h"
#include "core/camera/FollowCamera.h"
#include "data/save/GameManager.h"
#include "engine/base/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "screens/hud/GameOverPanel.h"
#include "screens/hud/PausePanel.h"
#include "screens/lab/LabPanel.h"
#include "screens/story/TutorialPanel.h"
#include "support/BattleFixture.h"
#include "units/equipment/EquipmentManager.h"

namespace df {
namespace {

class RunTest : public BattleFixture {
 protected:
  // Gathers what a death, a pause or a stage change may leave altered: time scale, camera zoom and
  // bounds, blur, black screens and panels. It runs two seconds first, so that an effect still
  // pending from the former run has time to land and be noticed.
  void ExpectOrdinaryPlay() {
    Run(2);
    EXPECT_TRUE(player().live);
    EXPECT_FALSE(hub().paused() || hub().loadingNextStage() || hub().blurSource->enabled());
    EXPECT_FALSE(hub().blackField->node().active() || hub().black->node().active());
    EXPECT_FALSE(hub().gameOverPanel->node().active());
    EXPECT_EQ(Time::scale(), 1);
    EXPECT_EQ(hub().followCamera->orthographicSize, Scene_Game::kNormalZoom);
    EXPECT_TRUE(hub().followCamera->boundX);
  }
};

TEST_F(RunTest, ANewGameBeginsUnarmedAndTeachesWalking) {
  StartRun();
  EXPECT_EQ(stage().id, Stage::kStart);
  EXPECT_EQ(hub().progress, -1);
  EXPECT_FALSE(hub().attackable);
  EXPECT_TRUE(RunUntil([] { return hub().tutorialPanel->node().active(); }, 3));
}

TEST_F(RunTest, QuittingAndResumingLosesNothing) {
  AddRows("Equipments", "<Equipment ID='9101'><Part>Top</Part></Equipment><Equipment ID='9102'/>");
  SaveData save = ArmedSave();
  save.equipmentDatas.push_back({9101, 7, true});
  save.equipmentDatas.push_back({9102, 2, false});
  save.energy = 123;
  save.timeScore = 45;
  save.lastClearedStage = 9500;
  StartRun(save);
  EnterArena();
  Run(1);
  hub().AddEnergy(7);
  SaveData before = saved();
  EXPECT_EQ(before.equipmentDatas, save.equipmentDatas);
  EXPECT_EQ(before.energy, 130);
  // The stored 45 seconds go on counting during the one second of play above; the bound leaves a
  // little slack for frame timing.
  EXPECT_GT(before.timeScore, 45.9);

  // Putting on an item that has not been seen yet saves, in the middle of the resume.
  saved().visitedEquipments.clear();
  // The stored run now has worn items that count as unseen, which makes the next StartRun save
  // while it is still putting the run together. A save taken too early there would lose items,
  // energy or time.
  GameManager::Get().SaveData(true);
  Restart();
  StartRun();
  EXPECT_EQ(stage().id, kSafeRoom);
  EXPECT_TRUE(hub().attackable);
  Restart();
  // This list was emptied on purpose above, so it is taken over from the result; all the other
  // fields must match the save from before the two restarts.
  before.visitedEquipments = saved().visitedEquipments;
  EXPECT_EQ(saved(), before);
}

TEST_F(RunTest, WornReviveItemsGrantTheirRevivesOnEveryResumedRunButNotOnANewGame) {
  AddRows("Equipments",
          "<Equipment ID='9103'><Part>Top</Part><ReviveChance Rate='100'>2</ReviveChance></Equipment>");
  // How often he gets up again before the run ends.
  const auto revives = [this] {
    EnterArena();
    stage().cleared = false;
    int times = 0;
    // The cap keeps the loop finite if revives never run out; a result of 5 would mean at least
    // five.
    for (; times < 5; ++times) {
      player().Damaged({.value = 5000}, nullptr);
      if (!RunUntil([] { return player().live; }, 5)) break;
    }
    return times;
  };
  SaveData save = ArmedSave();
  save.equipmentDatas.push_back({1304, 1, true});
  save.equipmentDatas.push_back({9103, 1, true});
  StartRun(save);
  // One revive comes from item 1304 and two from row 9103, whose rate of 100 leaves nothing to
  // chance.
  EXPECT_EQ(revives(), 1 + 2);
  // The retry button starts the next run the same way.
  hub().Clear(true);
  Game::Instance->SetGame(false);
  EXPECT_EQ(revives(), 1 + 2);

  // Emptying the save before the run restarts turns the resume into a new game, so the revives of
  // the old equipment must not come along.
  saved() = {};
  hub().Clear(true);
  Game::Instance->SetGame(false);
  EXPECT_EQ(stage().id, Stage::kStart);
  EXPECT_EQ(revives(), 0);
}

TEST_F(RunTest, ARunThatEndsWithTheLabOpenClosesIt) {
  StartRun(ArmedSave());
  EnterArena();
  hub().labPanel->Show();
  stage().cleared = false;
  player().Damaged({.value = 5000}, nullptr);
  ASSERT_TRUE(RunUntil([] { return hub().gameOverPanel->node().active(); }));
  hub().gameOverPanel->OnClickRetry();
  Run(1);
  // Back in the lab of the section, with the lab closed and the battle's controls answering.
  EXPECT_FALSE(hub().labPanel->node().active());
  const Vec2 from = player().pos();
  Hold(Key::RightArrow);
  Run(0.5f);
  Release(Key::RightArrow);
  EXPECT_GT(player().pos().x, from.x + 20);
}

TEST_F(RunTest, TheSiphonCountsTheKillsOfOneRun) {
  constexpr int kSiphon = 1505;
  SaveData save = ArmedSave();
  save.equipmentDatas.push_back({kSiphon, 1, true});
  StartRun(save);
  const int bare = player().maxHp;
  EnterArena();
  for (int i = 0; i < 10; ++i) SpawnEnemy(kDummy, {100, 0});
  KillEnemies();
  EXPECT_EQ(hub().killEnemyCountAfterKillHp, 10);
  EXPECT_GT(player().maxHp, bare);

  // After a fall, a resume, a restart or a new game it counts from nothing again.
  const auto startsAgain = [&](const char* how) {
    // The counter and the health it grants are checked together: a counter at zero with the bonus
    // still in maxHp would be a leftover too.
    EXPECT_EQ(hub().killEnemyCountAfterKillHp, 0) << how;
    EXPECT_EQ(player().maxHp, bare) << how;
  };
  stage().cleared = false;
  player().Damaged({.value = 5000}, nullptr);
  ASSERT_TRUE(RunUntil([] { return hub().gameOverPanel->node().active(); }));
  hub().gameOverPanel->OnClickRetry();
  Run(1);
  startsAgain("fall");
  // A fresh kill before each way of starting over makes the counter nonzero again; without it the
  // next check would pass on the zero left by the last one.
  EnterArena();
  SpawnEnemy(kDummy, {100, 0});
  KillEnemies();
  hub().Clear(true);
  Game::Instance->SetGame(false);
  startsAgain("resume");
  EnterArena();
  SpawnEnemy(kDummy, {100, 0});
  KillEnemies();
  Restart();
  StartRun();
  startsAgain("restart");
  EXPECT_TRUE(EquipmentManager::Instance().IsEquipped(kSiphon));
  saved() = {};
  hub().Clear(true);
  Game::Instance->SetGame(false);
  // Only the counter is compared here, since the emptied save no longer holds the siphon or the
  // rest of the armed equipment behind the bare value.
  EXPECT_EQ(hub().killEnemyCountAfterKillHp, 0);
}

TEST_F(RunTest, ASaveFromTheLobbyKeepsTheStoredRun) {
  EnterArena();
  hub().AddEnergy(9);
  const SaveData before = saved();
  hub().Clear(true);
  // With the run cleared, the hub no longer holds the player's energy and items. A save made from
  // here must keep what is stored instead of writing that empty state over it.
  Game::Instance->SetLobby(true);
  GameManager::Get().SaveData(true);
  EXPECT_EQ(saved(), before);
  Restart();
  Launch();
  GameManager::Get().SaveData(true);
  EXPECT_EQ(saved(), before);
}

TEST_F(RunTest, AGameQuitBeforeItsGunResumesOnTheWayToTheFirstBox) {
  // Progress 4 is reached by using the gun box. Anything stored below it, -1 or 3 alike, resumes
  // at 1, where the box is still to be opened; 4 itself is kept.
  for (const auto& [stored, resumed] : {std::pair{-1, 1}, {3, 1}, {4, 4}}) {
    Restart();
    StartRun({.lastLabStage = kSafeRoom, .progress = stored});
    EXPECT_EQ(hub().progress, resumed);
  }
}

TEST_F(RunTest, ASavedLabThatIsGoneResumesAtTheFirst) {
  SaveData save = ArmedSave();
  save.lastLabStage = 4242;
  StartRun(save);
  EXPECT_EQ(stage().id, Stage::kFirstLab);
  // The fallback is reported once, and taking the errors here also accounts for that message.
  EXPECT_EQ(TakeErrors().size(), 1);
}

TEST_F(RunTest, NothingOfADeathIsLeftInTheNextRun) {
  EnterArena();
  player().Die();
  // Death slows time, which is one of the things ExpectOrdinaryPlay must find undone after the
  // lobby.
  EXPECT_LT(Time::scale(), 1);
  ASSERT_TRUE(RunUntil([] { return hub().gameOverPanel->node().active(); }));
  hub().gameOverPanel->OnClickLobby();
  Game::Instance->SetGame(false);
  ExpectOrdinaryPlay();
}

TEST_F(RunTest, NothingOfThePauseMenuIsLeftInTheNextRun) {
  EnterArena();
  hub().OnClickPause();
  Run(0.5f);
  hub().pausePanel->OnClickMain();
  Run(1);
  Game::Instance->SetGame(false);
  ExpectOrdinaryPlay();
}

TEST_F(RunTest, AStageChangeDoesNotOutliveItsRun) {
  EnterArena();
  hub().SetStage(kArena);
  // No frame runs between the request and the new run, so the change to the arena is still pending
  // when its run is replaced. Were it to survive, the two seconds of ordinary play would end in
  // the arena.
  Game::Instance->SetGame(true);
  ExpectOrdinaryPlay();
  EXPECT_EQ(stage().id, kSafeRoom);
}

TEST_F(RunTest, TheRunEndsOnlyOnce) {
  EnterArena();
  hub().GameOver(false);
  Run(0.4f);
  // The second call and the death both arrive while the first ending is under way; neither may end
  // the retried run later on.
  hub().GameOver(false);
  player().Die();
  ASSERT_TRUE(RunUntil([] { return hub().gameOverPanel->node().active(); }));
  hub().gameOverPanel->OnClickRetry();
  ExpectOrdinaryPlay();
}

TEST_F(RunTest, ADataResetIsNotUndoneByTheRunBehindIt) {
  EnterArena();
  GameManager::Reset();
  // A gain normally saves at once, so this would write the old run back over the reset if the hub
  // were still allowed to save.
  hub().AddEnergy(5);
  EXPECT_EQ(saved(), SaveData{});
  StartRun();
  EXPECT_EQ(stage().id, Stage::kStart);
  EXPECT_EQ(EquipmentManager::Instance().GetAllEquipmentCount(), 0);
}

}  // namespace
}  // namespace df
