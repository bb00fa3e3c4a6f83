/*
 * Plays the drone and the non-player units in a running arena and checks what they do there. Both
 * fixtures add their made-up rows first and then enter the arena; the offer test adds more rows
 * later, so it has to restart and enter again. The drone is driven through triggers, events and
 * its own methods. The NPC tests place units and read their mark, body and interaction flag, and
 * whether the save or the story changes before or after a unit is placed decides the result.
 */
#include "engine/audio/Audio.h"
#include "engine/ui/Image.h"
#include "screens/story/DialogPanel.h"
#include "support/BattleFixture.h"
#include "units/DroneUnit.h"
#include "units/NPCUnit.h"
#include "units/equipment/EquipmentManager.h"
#include "units/field/Cannon.h"
#include "units/projectiles/ArrowFactory.h"

namespace df {
namespace {

class DroneTest : public BattleFixture {
 protected:
  DroneTest() {
    AddRows("Equipments", R"(<Equipment ID="90001"><Part>Top</Part>
      <DroneAtkPerPlayerAtk>20</DroneAtkPerPlayerAtk><DroneCriticalStep>50</DroneCriticalStep></Equipment>)");
    EnterArena();
  }

  static DroneUnit& drone() { return *hub().drone; }
  static auto TimesPlayed(const char* sound) { return std::ranges::count(Audio::history().sounds, sound); }
};

TEST_F(DroneTest, HoversOnTheSideThePlayerFacesAndNeverAttacks) {
  // The dummy gives the drone something to shoot at; without it the check for no arrows at the end
  // would prove nothing.
  SpawnEnemy(kDummy, {250, 0});
  player().SetPosition({100, 0});
  for (const bool right : {true, false}) {
    player().SetFlip(right);
    // Six seconds let the drone settle 20 to the player's side: x 120 when he faces right, 80 when
    // left, within 10.
    Run(6);
    EXPECT_LT(glm::distance(drone().pos(), Vec3(right ? 120 : 80, 75, 0)), 10);
  }
  EXPECT_TRUE(ArrowFactory::Instance->arrows().empty());
}

TEST_F(DroneTest, WarnsOnceAStageButSignalsDangerEveryTime) {
  drone().warned = false;
  Audio::history().sounds.clear();
  for (int time = 0; time < 2; ++time) {
    drone().SetTrigger("WARNING");
    drone().SetTrigger("DANGER");
    Run(0.2f);
  }
  EXPECT_EQ(TimesPlayed("46_Warning2"), 1);
  EXPECT_EQ(TimesPlayed("46_Warning"), 2);
}

TEST_F(DroneTest, ShotsBuildUpACriticalHitWhichSpendsThem) {
  Equip(90001);
  player().atk = 100;
  drone().target = &SpawnEnemy(kDummy, {250, 0});
  // A fifth of the player's 100 attack gives 20 of the 35. Each shot adds a step of 50, so two
  // reach 100 and the next hit doubles to 70. That spends the steps: the call after it, at ratio
  // 10, is a plain 350 and not 700.
  EXPECT_EQ(drone().GetDamage(nullptr).value, 35);
  drone().HandleEvent("ShootSkill");
  drone().HandleEvent("ShootSkill");
  EXPECT_EQ(drone().GetDamage(nullptr).value, 70);
  EXPECT_EQ(drone().GetDamage(nullptr, 10).value, 350);
}

TEST_F(DroneTest, ItsShotAndItsMissileReachTheTarget) {
  for (const char* event : {"ShootSkill", "ShootMissile"}) {
    // The second enemy stands on the other side, out of line with the first, which is not removed.
    // The std::string is there so that the names are compared and not two pointers.
    EnemyUnit& enemy = SpawnEnemy(kDummy, {150, event == std::string("ShootSkill") ? 80 : -80});
    drone().target = &enemy;
    drone().HandleEvent(event);
    EXPECT_TRUE(RunUntil([&] { return enemy.hp < enemy.maxHp; }, 2)) << event;
  }
}

TEST_F(DroneTest, IsShotDownByTwoCannonsThatLeaveNothingBehind) {
  drone().DestroyAnimation();
  EXPECT_EQ(hub().gameTransform->GetAllInChildren<Cannon>().size(), 2u);
  Run(0.7f);
  EXPECT_EQ(ArrowFactory::Instance->arrows().size(), 2u);
  // Time adds up to 2.0 s here, when the drone is still there, and to 2.2 s below, when it and the
  // cannons are gone.
  Run(1.3f);
  EXPECT_TRUE(drone().node().active());
  Run(0.2f);
  EXPECT_FALSE(drone().node().active());
  EXPECT_FALSE(hub().gameTransform->GetInChildren<Cannon>());
}

TEST_F(DroneTest, ANewLifeCallsOffTheShootingDown) {
  drone().DestroyAnimation();
  Run(0.2f);
  drone().Init(drone().resUnit->id);
  Run(3);
  EXPECT_TRUE(drone().node().active());
}

class NpcTest : public BattleFixture {
 protected:
  // Equipment, dialog and unit tables each have their own ids, so 90001 is an item, a dialog and a
  // box at once.
  static constexpr int kItemBox = 90001, kPrize = 90002, kLateTalker = 90003, kGossip = 90004;

  NpcTest() {
    AddRows("Equipments", R"(<Equipment ID="90001"/><Equipment ID="90002"/>)");
    AddRows("Dialogs", R"(<Dialog ID="90001" ShowQuestMark="true"><Text>!</Text></Dialog>)");
    AddRows("Units", R"(
      <Unit ID="90001"><Prefab>Intern</Prefab><Interaction>true</Interaction><InteractionResult>
        <AddItem>90001</AddItem><AddItem>90002</AddItem><ChangePrefab>Sweeper</ChangePrefab></InteractionResult></Unit>
      <Unit ID="90002"><Prefab>Intern</Prefab><Interaction>true</Interaction>
        <InteractionCondition>StageClear</InteractionCondition><InteractionOnlyOnce>true</InteractionOnlyOnce>
        <InteractionActivatedChangePrefab>Watcher</InteractionActivatedChangePrefab>
        <InteractionResult><AddEnergy>40</AddEnergy></InteractionResult></Unit>
      <Unit ID="90003"><Prefab>Intern</Prefab><Interaction>true</Interaction>
        <ProgressCondition>800</ProgressCondition></Unit>
      <Unit ID="90004"><Prefab>Intern</Prefab><Dialogs><Progress Value="800">90001</Progress></Dialogs></Unit>)");
    EnterArena();
  }

  static NPCUnit& Place(int id) { return *hub().SpawnNPC(id, {200, 0, 0}); }
  // An empty string stands for a hidden mark, so one comparison covers both whether it shows and
  // which it is.
  static std::string MarkOf(const NPCUnit& npc) {
    return npc.questMark->node().active() ? npc.questMark->sprite->name : "";
  }
};

TEST_F(NpcTest, ABoxIsEmptyOnlyOnceAllItsItemsAreOwned) {
  EquipmentManager::Instance().Add(90001, 0);
  const NPCUnit& halfFull = Place(kItemBox);
  EXPECT_TRUE(halfFull.interactionActive);
  EXPECT_EQ(MarkOf(halfFull), "Mark_02");

  EquipmentManager::Instance().Add(90002, 0);
  const NPCUnit& empty = Place(kItemBox);
  EXPECT_FALSE(empty.interactionActive);
  EXPECT_EQ(MarkOf(empty), "");
  EXPECT_EQ(empty.unitBody->name, "Sweeper");
}

TEST_F(NpcTest, APrizeUnlocksWithTheStageUnlessItWasTakenBefore) {
  const NPCUnit& prize = Place(kPrize);
  EXPECT_EQ(MarkOf(prize), "Mark_03");
  EXPECT_FALSE(prize.interactionActive);
  EXPECT_EQ(prize.boxEnergy, 40);
  // The save gets the prize's id between the two placings: the first unit still unlocks with the
  // stage, the second does not.
  saved().visitedNpcs.push_back(kPrize);
  const NPCUnit& taken = Place(kPrize);

  SpawnEnemy(kDummy, {-200, 0}).Die();
  EXPECT_EQ(MarkOf(prize), "Mark_02");
  EXPECT_TRUE(prize.interactionActive);
  EXPECT_EQ(prize.unitBody->name, "Watcher");
  EXPECT_EQ(MarkOf(taken), "");
  EXPECT_FALSE(taken.interactionActive);
}

TEST_F(NpcTest, AnOfferIsDrawnOnceAndATouchGivesNothingButFirstAid) {
  // Rates of 100 and 0 settle the draw without luck. Event 90099 has no row, so that unit ends up
  // without an event.
  AddRows("Events", R"(<Event ID="90001"><SuccessRate>100</SuccessRate></Event>
                       <Event ID="90002"><SuccessRate>0</SuccessRate></Event>)");
  AddRows(
      "Units",
      R"(<Unit ID="90011"><Prefab>Npc_Guard</Prefab><Event>90001</Event><FirstAidKit>true</FirstAidKit></Unit>
                      <Unit ID="90012"><Prefab>Npc_Guard</Prefab><Event>90002</Event>
                        <Dialogs><Default>90001</Default></Dialogs></Unit>
                      <Unit ID="90013"><Prefab>Npc_Guard</Prefab><Event>90099</Event></Unit>)");
  Restart();
  EnterArena();
  const NPCUnit& sure = Place(90011);
  const NPCUnit& hopeless = Place(90012);
  const NPCUnit& unknown = Place(90013);
  EXPECT_TRUE(sure.resEvent && sure.eventSuccess);
  EXPECT_TRUE(hopeless.resEvent && !hopeless.eventSuccess);
  EXPECT_TRUE(!unknown.resEvent && !unknown.eventSuccess);

  hub().TouchNpc(const_cast<NPCUnit*>(&hopeless));
  EXPECT_FALSE(hub().dialogPanel->script()) << "an offer keeps its talk to itself";
  // Half health leaves room for the kit's fifth of the maximum: from 50 of 100 to 70.
  player().SetHp(player().maxHp / 2);
  hub().TouchNpc(const_cast<NPCUnit*>(&sure));
  EXPECT_EQ(player().hp, player().maxHp / 2 + player().maxHp / 5);
  EXPECT_TRUE(sure.visited);
}

TEST_F(NpcTest, MarksAppearAsTheStoryReachesThem) {
  const NPCUnit& talker = Place(kLateTalker);
  const NPCUnit& gossip = Place(kGossip);
  EXPECT_EQ(MarkOf(talker) + MarkOf(gossip), "");
  EXPECT_FALSE(talker.interactionActive);
  hub().SetProgress(800);
  EXPECT_TRUE(talker.interactionActive);
  EXPECT_EQ(MarkOf(talker), "Mark_02");
  // This unit has no interaction; its mark comes from the dialog for progress 800, whose row asks
  // for one.
  EXPECT_EQ(MarkOf(gossip), "Mark_01");
}

}  // namespace
}  // namespace df
