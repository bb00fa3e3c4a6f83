/*
 * Gives the achievement table made-up conditions, sets the state of a fake battle and reports
 * moments to GameManager, then checks which achievements were shown and saved. A moment makes the
 * manager test the achievements that name it, and the conditions are judged against the battle's
 * state at that time.
 */
#include "TableTest.h"
#include "data/save/GameManager.h"
#include "support/FakeBattle.h"

namespace df {
namespace {

using namespace testing;

class AchievementTest : public TableTest {
 protected:
  /// One achievement for each list of conditions, numbered from 1.
  static void GiveConditions(std::initializer_list<const char*> lists) {
    // The id is raised before it is printed, so the position of a list in the call, counted from
    // 1, is its achievement's id.
    std::string rows;
    for (int id = 0; const char* conditions : lists) {
      rows += fmt::format("<Achievement ID='{}'><Conditions>{}</Conditions></Achievement>", ++id, conditions);
    }
    Give("Achievements", rows);
  }

  FakeBattle& battle = FakeBattle::Install();
  GameManager& manager = GameManager::Get();
};

TEST_F(AchievementTest, AllConditionsMustHoldAtTheMomentOfOneOfThem) {
  GiveConditions({"<StageClear>30</StageClear>",
                  "<HasEquipment>1001</HasEquipment><StageClear>10</StageClear>",
                  "<UpgradeEquipment Level='5'>1001</UpgradeEquipment>", "<AddEquipment/>",
                  "<HasAllAchievement/><StageClear>1</StageClear>"});
  battle.run->lastClearedStageId = 29;
  // Stage 29 misses the 30 of the first. The second has its stage but lacks the equipment, and
  // level 4 is one short for the third.
  manager.CheckAchievements("StageClear");
  battle.owned = {{.id = 1001, .level = 4}};
  manager.CheckAchievements("UpgradeEquipment");
  EXPECT_THAT(manager.data.achievements, IsEmpty());

  battle.owned[0].level = 5;
  // Each moment grants one: 4, then 2, then 3. The second gets through on HasEquipment, as stage
  // 29 already meets its 10.
  for (const char* moment : {"AddEquipment", "HasEquipment", "UpgradeEquipment"})
    manager.CheckAchievements(moment);
  battle.run->lastClearedStageId = 30;
  manager.CheckAchievements("StageClear");
  // The last check grants 1 and, in the same call, 5: by then the other four are held, so
  // HasAllAchievement is true.
  EXPECT_THAT(battle.shownAchievements, ElementsAre(4, 2, 3, 1, 5));

  Relaunch();
  // Asked for anew, so that the list is the one read back after the relaunch.
  EXPECT_THAT(GameManager::Get().data.achievements, ElementsAre(4, 2, 3, 1, 5));
}

TEST_F(AchievementTest, AnExactValueGrantsOnlyALoneConditionAndOnlyOnce) {
  GiveConditions({"<GetInstant>5001</GetInstant>", "<GetInstant>5001</GetInstant><AddEquipment/>"});
  // Without a value the condition is not met. The second list stays locked even when 5001 is
  // reported, because an exact value is known only during that one call.
  manager.CheckAchievements("GetInstant");
  manager.CheckAchievements("AddEquipment");
  manager.CheckAchievements("GetInstant", "5002");
  EXPECT_THAT(battle.shownAchievements, IsEmpty());
  manager.CheckAchievements("GetInstant", "5001");
  manager.CheckAchievements("GetInstant", "5001");
  EXPECT_THAT(battle.shownAchievements, ElementsAre(1));
}

TEST_F(AchievementTest, AnUpgradeConditionNeedsItsLevel) {
  GiveConditions({"<UpgradeEquipment>1001</UpgradeEquipment>"});
  battle.owned = {{.id = 1001}};
  EXPECT_THROW(manager.CheckAchievements("UpgradeEquipment"), Error);
}

}  // namespace
}  // namespace df
