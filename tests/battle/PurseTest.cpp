/*
 * Drives the hub's energy purse through gains, discounted purchases and drops, and compares the
 * live amount with the stored one. A gain is in the save as soon as it is credited, while a
 * purchase leaves the stored amount as it was until a later save.
 */
#include "battle/Warp.h"
#include "support/BattleFixture.h"
#include "units/equipment/EquipmentManager.h"

namespace df {
namespace {

using PurseTest = BattleFixture;

TEST_F(PurseTest, AGainIsSavedAtOnceAndSpendingWithTheNextSave) {
  EnterArena();
  std::vector<int> heard;
  hub().AddEnergyCallback(Unowned([&heard](int purse) { heard.push_back(purse); }));
  hub().AddEnergy(50);
  // One more than the purse holds: the purchase is refused and the callback is not told.
  hub().TrySpend(51);
  hub().TrySpend(20);
  EXPECT_EQ(heard, (std::vector{50, 30}));
  EXPECT_EQ(saved().energy, 50);
  EXPECT_EQ(hub().energySum, 50);
}

TEST_F(PurseTest, DiscountsRoundDownAndNeverPayOut) {
  // On a price of 100, 33.3 percent off leaves 66.7, charged as 66. For the first two rows the
  // purse holds exactly the price, so a refused or cheaper charge would leave energy behind; for
  // the last it starts empty, and a payout would show.
  const std::tuple<int, const char*, int> cases[] = {{9101, "15", 85}, {9102, "33.3", 66}, {9103, "150", 0}};
  for (const auto& [id, percent, price] : cases) {
    AddRows("Equipments", fmt::format("<Equipment ID='{}'><Part>Top</Part><DecreaseEnergyCostPer>{}"
                                      "</DecreaseEnergyCostPer></Equipment>",
                                      id, percent));
  }
  EnterArena();
  for (const auto& [id, percent, price] : cases) {
    Equip(id);
    hub().energy = price;
    hub().TrySpend(100);
    EXPECT_EQ(hub().energy, 0) << percent;
  }
}

TEST_F(PurseTest, DroppedEnergyIsAllCreditedBeforeTheExitOpens) {
  EnterArena();
  SpawnEnemy(kDummy, {200, 50}, 7);
  KillEnemies();
  ASSERT_TRUE(RunUntil([] { return hub().warps[0]->isOn(); }));
  EXPECT_EQ(hub().energy, 7);
  Run(1);
  EXPECT_EQ(saved().energy, 7);
}

TEST_F(PurseTest, AnItemPickupIsCollectedByWalkingOverIt) {
  AddRows("Equipments", "<Equipment ID='9101'><Part>Top</Part></Equipment>");
  EnterArena();
  hub().CreateItem({80, 0, 0}, 9101, {80, 0, 0}, false);
  Hold(Key::RightArrow);
  EXPECT_TRUE(RunUntil([] { return EquipmentManager::Instance().Has(9101); }, 3));
}

}  // namespace
}  // namespace df
