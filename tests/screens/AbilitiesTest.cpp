/*
 * Plays the ability shop, the altar, the item drawer, the set badges, the inventory and the look
 * button through real clicks, and checks what the player then owns, pays and sees. Most tests
 * start a run with a chosen energy, open a panel from the developer menu, which pauses the battle,
 * and let game time pass between clicks so that slides and timers can finish. Others fill a panel
 * directly to control its offers. Closing a panel has to resume the battle.
 */
#include <gmock/gmock.h>

#include "core/Colors.h"
#include "core/Constants.h"
#include "data/tables/ResourceItem.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "screens/abilities/AbilityCard.h"
#include "screens/abilities/AbilityPanel.h"
#include "screens/abilities/InventoryPanel.h"
#include "screens/abilities/ItemInventory.h"
#include "screens/abilities/SetEffectItem.h"
#include "screens/abilities/SetEffectPanel.h"
#include "screens/abilities/UICustomizeItem.h"
#include "support/BattleFixture.h"
#include "units/equipment/EquipmentManager.h"

namespace df {
namespace {

// The first four are IDs of rows that the fixture adds; 7777 is in none of them.
constexpr int kCostsTwelve = 8001, kCostsEight = 8002, kHalfPrice = 8003, kFirstStep = 8004;
constexpr int kNailGun = 1000, kScatter = 1101, kRail = 1102, kNoSuchItem = 7777;

class AbilitiesTest : public BattleFixture {
 protected:
  // The rows are added before any test calls Start. 8004 and 8005 form the two steps of one set,
  // and the two items differ in their part.
  AbilitiesTest() {
    AddRows("Equipments", R"(
      <Equipment ID="8001"><Cost>12</Cost></Equipment>
      <Equipment ID="8002"><Cost>8</Cost></Equipment>
      <Equipment ID="8003"><Part>Back</Part> <DecreaseEnergyCostPer>50</DecreaseEnergyCostPer></Equipment>
      <Equipment ID="8004"><Name>Pair</Name> <Desc>a</Desc> <Type>Agent</Type> <EquipType>Set</EquipType></Equipment>
      <Equipment ID="8005"><Name>Squad</Name> <Desc>b</Desc> <Type>Agent</Type> <EquipType>Set</EquipType></Equipment>)");
    AddRows("Items", R"(
      <Item ID="1" Name="Sword"><Part>Weapon</Part></Item>
      <Item ID="2" Name="Cap"><Part>Hat</Part></Item>)");
  }

  // The flag is global and Open switches it on, so without this it would leak into later tests.
  ~AbilitiesTest() override { Constants::DEVELOPMENT_MODE = _wasDevelopmentMode; }

  void Start(int energy) {
    SaveData save = ArmedSave();
    save.energy = energy;
    StartRun(save);
  }

  /// Through the developer menu, which is the only way in.
  void Open(const std::string& button) {
    Constants::DEVELOPMENT_MODE = true;
    Press(Key::F12);
    Tap("PanelsTab");
    Click(button);
    Run(1);
    EXPECT_TRUE(hub().paused());
  }
  void Tap(const std::string& path) {
    Click(path);
    Run(0.6f);
  }
  // Waits first, so that a panel just shown or a purchase just made has settled before the card is
  // clicked. It expects nothing itself, which lets tests use it for purchases that must fail.
  void Buy(int position) {
    Run(1);
    Click(card(position).node());
    Tap("AbilityPanel/Confirm");
  }

  AbilityPanel& panel() { return Find<AbilityPanel>("AbilityPanel"); }
  AbilityCard& card(int position) { return *panel().cards.at(position); }
  static bool Owns(int id) { return EquipmentManager::Instance().Has(id); }

 private:
  // Read while the fixture is built, before Open can change the flag.
  const bool _wasDevelopmentMode = Constants::DEVELOPMENT_MODE;
};

TEST_F(AbilitiesTest, AnOfferIsPaidForOnceAndOnlyWhenAffordable) {
  Start(130);
  Open("OpenAbilities");
  Tap("AbilityPanel/Confirm");
  EXPECT_EQ(hub().energy, 130) << "nothing is selected";
  EXPECT_EQ(card(0).manaText->text, "60");
  EXPECT_EQ(card(2).manaText->color, Colors::white);

  Buy(0);
  // The second purchase of the same card must take nothing: 130 - 60 leaves 70, not 10.
  Buy(0);
  EXPECT_TRUE(Owns(kRail));
  EXPECT_TRUE(card(0).soldOut->active());
  EXPECT_EQ(hub().energy, 70);
  EXPECT_EQ(saved().energy, 70);

  // The same card was white at 130 energy, so its price lies above 70 and the purchase below must
  // be refused.
  EXPECT_EQ(card(2).manaText->color, Colors::red);
  Buy(2);
  EXPECT_FALSE(Owns(card(2).item()->id));
  EXPECT_EQ(hub().energy, 70);

  Tap("AbilityPanel/Close");
  EXPECT_FALSE(hub().paused());
  EXPECT_FALSE(panel().node().active());
}

// The two reductions stack. The sale brings 12 down to 2, which is what the card shows, and the
// player's half price then takes 1. The second card becomes free and hides its price, so both
// together cost 1 of the 100.
TEST_F(AbilitiesTest, TheSaleAndThePlayersDiscountBothLowerWhatIsTaken) {
  Start(100);
  Equip(kHalfPrice);
  panel().ShowBoss({kCostsTwelve, kCostsEight}, true);
  EXPECT_EQ(card(0).manaText->text, "2");
  EXPECT_EQ(card(0).manaText->color, Colors::green);
  EXPECT_FALSE(card(1).manaText->node().active());
  Buy(0);
  Buy(1);
  EXPECT_TRUE(Owns(kCostsTwelve) && Owns(kCostsEight));
  EXPECT_EQ(hub().energy, 99);

  // An ordinary offer after a sale must be back at full price: 60, halved by the player's own
  // discount, takes 30 from 99.
  panel().Show({kRail}, 0);
  Buy(0);
  EXPECT_EQ(hub().energy, 69) << "the sale is over";
}

// The panel is never closed by hand here: taking the one gift must close it and resume the battle.
TEST_F(AbilitiesTest, TheAltarGivesOneItemForNothingAndCloses) {
  Start(40);
  Open("OpenAltar");
  Buy(0);
  EXPECT_TRUE(Owns(kScatter));
  EXPECT_EQ(hub().energy, 40);
  EXPECT_FALSE(panel().node().active());
  EXPECT_FALSE(hub().paused());
}

TEST_F(AbilitiesTest, SpareCardsAreHiddenAndEnergyIsNeverTakenForNothing) {
  Start(100);
  Open("OpenBossSale");
  Tap("AbilityPanel/Card2");
  EXPECT_FALSE(card(2).node().active());

  // Two offers, one of them unknown, must leave just the first card showing.
  panel().Show({kNailGun, kNoSuchItem}, 0);
  EXPECT_FALSE(card(1).node().active());
  EXPECT_FALSE(card(2).node().active());
  Buy(0);
  // Calls the handler itself, so it runs whatever the state of its button.
  panel().OnClickReroll();
  EXPECT_EQ(hub().energy, 100);
}

TEST_F(AbilitiesTest, TheDrawerSlidesAndANewExplanationGetsItsFullTime) {
  Start(0);
  Open("OpenDrawer");
  const auto& drawer = Find<ItemInventory>("ItemInventory");
  EXPECT_FLOAT_EQ(drawer.rectTransform->anchoredPosition().x, 0);

  // The second explanation opens about 3.6 s after the first. When it is checked it is about 2.6 s
  // old and must still be fully opaque, though the first would be over 6 s old. After two more
  // seconds it must be gone, so a timer left over from the first one would fail this test.
  Tap("Ability1");
  Run(3);
  Tap("Ability2");
  Run(2);
  EXPECT_THAT(drawer.descText->text, testing::StartsWith("<size=18>레일 총열</size>\n\n"));
  EXPECT_TRUE(drawer.descPopup->node().active());
  EXPECT_FLOAT_EQ(drawer.descPopup->alpha, 1);
  Run(2);
  EXPECT_FALSE(drawer.descPopup->node().active());

  Tap("ItemInventory/Handle");
  // 0 is the open position and 350 the one slid away.
  EXPECT_FLOAT_EQ(drawer.rectTransform->anchoredPosition().x, 350);
  EXPECT_EQ(drawer.toggleText->text, "◀");
  Tap("DrawerScreen/Close");
  EXPECT_FALSE(hub().paused());
}

TEST_F(AbilitiesTest, BadgesShowTheirLevelAndListTheStepsOfTheirSet) {
  Start(0);
  EquipmentManager::Instance().Add(kFirstStep, 0);
  Open("OpenSets");
  const SetEffectPanel& sets = *SetEffectPanel::Instance;
  const char* const pictures[] = {"Set_01a", "Set_02b", "Set_03b", "Set_04c"};
  // The badge at each index shows that level: as many stars as the level, and the effect only from
  // level 2 on.
  for (int level = 0; level < 4; ++level) {
    const SetEffectItem& badge = *sets.items[level];
    EXPECT_EQ(badge.icon->sprite, Sprites::Find(pictures[level]));
    EXPECT_EQ(badge.effectTransform->active(), level > 1);
    EXPECT_EQ(std::ranges::count_if(badge.stars, [](Image* star) { return star->node().active(); }), level);
  }

  Tap("SetEffectPanel/Agent");
  // The step that the player owns is in plain text and the one still out of reach is grey.
  EXPECT_EQ(sets.setDescText->text, "(3) Pair: a\n<color=#999999>(6) Squad: b</color>");
  EXPECT_TRUE(Find("SetEffectUI").active());
  Run(2);
  EXPECT_FALSE(Find("SetEffectUI").active());
  Tap("SetScreen/Close");
  EXPECT_FALSE(hub().paused());
}

TEST_F(AbilitiesTest, TheInventoryReusesItsSlotsAndShowsNothingOfAnUnknownItem) {
  Start(0);
  ResourceItem::Load();
  Open("OpenInventory");
  auto& inventory = Find<InventoryPanel>("InventoryPanel");
  // The count equals the id, so the sword comes as a single item, whose count stays hidden. The
  // unknown id must make no slot, which leaves two.
  for (const int id : {1, kNoSuchItem, 2}) inventory.MakeSlot({.id = id, .count = id});
  Step();
  const auto slots = inventory.content->GetAllInChildren<InventorySlot>();
  ASSERT_EQ(slots.size(), 2);
  EXPECT_FLOAT_EQ(slots[0]->iconImage->node().rotation(), 45);
  EXPECT_FALSE(slots[0]->countText->node().active());

  Click(slots[0]->node());
  // Selecting the second slot has to clear the mark on the first.
  Click(slots[1]->node());
  EXPECT_FALSE(slots[0]->selected->active());
  EXPECT_EQ(inventory.itemInfoPanel->itemName->text, "Cap");
  inventory.itemInfoPanel->Show({.id = kNoSuchItem});
  EXPECT_FALSE(inventory.itemInfoPanel->node().active());

  inventory.Set();
  inventory.MakeSlot({.id = 2});
  // Comparing pointers shows that the slot is the same object used again, not a new one that looks
  // alike.
  EXPECT_THAT(inventory.content->GetAllInChildren<InventorySlot>(), testing::ElementsAre(slots[0]));
  Tap("InventoryPanel/Close");
  EXPECT_FALSE(hub().paused());
}

TEST_F(AbilitiesTest, ALookButtonReportsItsId) {
  Start(0);
  auto& look = Spawn(R"(<Node name="Look" template="CustomizeItem"/>)", &Find("BattleCanvas"))
                   .Require<UICustomizeItem>();
  Step();
  // The callback holds its own share of the number, so it can still write to it if the button
  // outlives this test's locals. It starts at 0, so 7 can only come from the click.
  const auto picked = std::make_shared<int>();
  look.Set(7, Unowned([picked](int id) { *picked = id; }));
  Click(look.node());
  EXPECT_EQ(*picked, 7);
}

}  // namespace
}  // namespace df
