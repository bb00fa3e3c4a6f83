/*
 * Drops energy and items into the arena and spins equipped satellites round the player, checking
 * when a pickup is credited and what a satellite hits or stops. Pickups are found through the
 * DroppedItem under the game transform, held in a handle that turns empty once the pickup is gone.
 * Satellites are read from the player's circle ability, in the order their items were put on.
 */
#include "core/Constants.h"
#include "support/BattleFixture.h"
#include "units/DroneUnit.h"
#include "units/equipment/EquipmentManager.h"
#include "units/pickups/CircleAbility.h"
#include "units/pickups/CircleItem.h"
#include "units/pickups/DroppedItem.h"
#include "units/projectiles/ArrowFactory.h"

namespace df {
namespace {

class PickupsTest : public BattleFixture {
 protected:
  static constexpr int kBlades = 90001, kShield = 90002;

  PickupsTest() {
    AddRows("Equipments", R"(
      <Equipment ID="90001"><Part>Top</Part><Circle>Circle_Blade</Circle><CircleCount>2</CircleCount></Equipment>
      <Equipment ID="90002"><Part>Back</Part><Circle>Circle_Shield</Circle></Equipment>)");
    EnterArena();
  }

  static Handle<DroppedItem> OnlyPickup() { return hub().gameTransform->GetInChildren<DroppedItem>(); }
  static const auto& satellites() { return player().circleAbility->circles(); }

  /// Whether a slow shot that starts on the first satellite is gone a moment later.
  bool SatelliteStopsAShot() {
    const Vec2 place = satellites()[0]->node().worldPosition();
    const Handle shot = ArrowFactory::Instance->Make("Hostile_Orb");
    // At speed 1 the shot hardly leaves the spot in three frames, so its end is the satellite's
    // doing.
    shot->SetPosition(place).SetType(Arrow::Type::Bullet).SetSpeed(1).DirectionTo(place + Vec2(1, 0));
    shot->SetTeam(Constants::Team::Enemy).Shoot();
    Step(3);
    const bool stopped = !shot->live();
    ArrowFactory::Instance->Clear();
    return stopped;
  }
};

TEST_F(PickupsTest, EnergyIsCreditedOnceHoweverOftenItIsCollected) {
  const int purse = hub().energy;
  hub().CreateEnergy({200, 0, 0}, 7, {210, 10, 0});
  const auto chunk = OnlyPickup();
  EXPECT_TRUE(RunUntil(
      [&] {
        // Eaten is called again each frame until the pickup is gone, yet the purse gains 7 once.
        if (chunk) chunk->Eaten(&hub().drone->node());
        return !chunk;
      },
      3));
  EXPECT_EQ(hub().energy, purse + 7);
}

TEST_F(PickupsTest, EnergyWhoseCollectorIsGoneIsNotLost) {
  const int purse = hub().energy;
  hub().CreateEnergy({200, 0, 0}, 7, {210, 10, 0});
  hub().drone->Init(hub().drone->resUnit->id);
  Run(1.5f);
  EXPECT_EQ(hub().energy, purse + 7);
}

TEST_F(PickupsTest, AnItemWaitsToBeTouchedAndFinishesItsBounceFirst) {
  hub().CreateItem({100, 0, 0}, kBlades, {100, 0, 0}, true);
  const auto item = OnlyPickup();
  Run(0.3f);
  EXPECT_FALSE(item->isEaten());
  player().SetPosition({100, 0});
  Run(0.3f);
  EXPECT_TRUE(item->isEaten());
  // Eaten but still bouncing: the item is owned later, when the bounce is over.
  EXPECT_FALSE(EquipmentManager::Instance().Has(kBlades));
  Run(1);
  EXPECT_EQ(EquipmentManager::Instance().GetEquipmentCount(kBlades), 1);
  EXPECT_FALSE(item);
}

TEST_F(PickupsTest, AnUnknownItemIsReportedAndNotDropped) {
  hub().CreateItem({100, 0, 0}, 424242, {100, 0, 0}, true);
  Step();
  EXPECT_EQ(TakeErrors().size(), 1u);
  EXPECT_FALSE(OnlyPickup());
}

TEST_F(PickupsTest, SatellitesOfSeveralItemsShareOneClockwiseOrbit) {
  Equip(kBlades);
  Equip(kShield);
  ASSERT_EQ(satellites().size(), 3u);
  Run(0.5f);
  for (int i = 0; i < 3; ++i) {
    // Three satellites stand 120 degrees apart; half a second turns them back by 60, so they are
    // at 60, 180 and 300.
    EXPECT_NEAR(satellites()[i]->angle(), 120.f * (i + 1) - 60, 0.1f);
    EXPECT_EQ(dynamic_cast<ShieldCircleItem*>(satellites()[i].get()) != nullptr, i == 2);
  }
  EquipmentManager::Instance().UnEquip(kBlades);
  EXPECT_EQ(satellites().size(), 1u);
}

TEST_F(PickupsTest, ABladeHitsOneEnemyAtATimeAndNoneInAPause) {
  Equip(kBlades);
  const Vec2 blade = satellites()[0]->node().worldPosition();
  // Both enemies share one spot under the blade, so a blade that hit whatever it touched would
  // hurt two.
  const std::array pair{&SpawnEnemy(99999, blade - Vec2(0, 16)), &SpawnEnemy(99999, blade - Vec2(0, 16))};
  const auto hurt = [&] {
    return std::ranges::count_if(pair, [](auto* enemy) { return enemy->hp < enemy->maxHp; });
  };
  hub().SetPaused(true);
  Step(3);
  EXPECT_EQ(hurt(), 0);
  hub().SetPaused(false);
  Step(6);
  EXPECT_EQ(hurt(), 1);
}

TEST_F(PickupsTest, AShieldStopsOneShotAndRecoversInThreeSeconds) {
  Equip(kShield);
  Step();
  EXPECT_TRUE(SatelliteStopsAShot());
  // Each probe takes three frames itself. The second falls just short of 3 s after the block, the
  // third just past it.
  Run(2.7f);
  EXPECT_FALSE(SatelliteStopsAShot());
  Run(0.3f);
  EXPECT_TRUE(SatelliteStopsAShot());
}

}  // namespace
}  // namespace df
