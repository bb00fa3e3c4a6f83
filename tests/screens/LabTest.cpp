/*
 * Tests the lab by playing it: a save with chosen items and energy is started, the engineer is
 * spawned beside the player and talked to, and tabs, rows and buttons are clicked. Results are
 * read in three places that have to agree: the rows and the gun preview on screen,
 * EquipmentManager with the hub's purse, and the save, which some tests load again with Restart.
 * Open has to come first in a test, since it starts the run in which the panel and the engineer
 * exist. Tap waits for the animations after each click, so a test that wants to catch one halfway
 * calls Click instead.
 */
#include <SQLiteCpp/SQLiteCpp.h>
#include <gmock/gmock.h>

#include "core/text/Localizer.h"
#include "data/save/GameManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "screens/hud/GameOverPanel.h"
#include "screens/lab/EquipmentListItem.h"
#include "screens/lab/LabPanel.h"
#include "screens/lab/UIWeapon.h"
#include "screens/story/TutorialPanel.h"
#include "support/BattleFixture.h"
#include "units/NPCUnit.h"
#include "units/equipment/EquipmentManager.h"

namespace df {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr int kEngineer = 31001;
constexpr int kNailGun = 1000, kScatter = 1101, kIce = 1200, kStock = 1300, kScope = 1400;
constexpr int kProbe = 8001, kCoupon = 8002, kSlotless = 8003;

class LabTest : public BattleFixture {
 protected:
  LabTest() {
    // The Probe's numbers are the basis of the tests below. UVn is what level n adds to the base
    // value: 10 + 3 = 13 at level 3 and 10 + 4 = 14 at level 4, not a running sum. UCn is the
    // price of leaving level n, so going from 3 to 4 costs 100. Crafting costs 1200 and leads
    // straight to level 3.
    AddRows("Equipments", R"(
      <Equipment ID="8001">
        <Name>Probe</Name> <Part>Top</Part> <Desc>Hp {Hp}</Desc>
        <Hp>10</Hp> <UpgradeTarget>Hp</UpgradeTarget> <UV3>3</UV3> <UV4>4</UV4>
        <CraftCost>1200</CraftCost> <DefaultLevel>3</DefaultLevel> <UC3>100</UC3> <UC4>200</UC4> <UC5>300</UC5>
      </Equipment>
      <Equipment ID="8002"><Part>Back</Part> <DecreaseEnergyCostPer>30</DecreaseEnergyCostPer> <UC1>1</UC1></Equipment>
      <Equipment ID="8003"><Part>None</Part> <UC1>1</UC1></Equipment>)");
  }

  /// Starts a run with these items beside the nail gun, and talks to the engineer.
  void Open(int energy, const std::vector<EquipmentData>& items, int progress = kLateProgress) {
    // Items are given as id, level and whether they are worn; level 0 is an item that is owned but
    // not crafted yet. The engineer is put 20 units from the player and given half a second before
    // the talk button is used.
    SaveData save = ArmedSave();
    save.energy = energy;
    save.progress = progress;
    save.equipmentDatas.insert(save.equipmentDatas.end(), items.begin(), items.end());
    StartRun(save);
    engineer = hub().SpawnNPC(kEngineer, player().node().position() + Vec3(20, 0, 0));
    Run(0.5f);
    Talk();
  }
  void Talk() { Tap(*hub().npcButton); }
  void Close() { Tap(FindShowing("LabPanel/Close")); }

  /// Clicks, and lets the animations end.
  void Tap(const Node& element) {
    Click(element);
    Run(0.6f);
  }
  void Tap(const Button& button) { Tap(button.node()); }
  void ChooseTab(const std::string& part) { Tap(FindShowing(part + "Tab")); }
  EquipmentListItem& OpenRow(int index) {
    // The rows are looked up anew on each call, and at() throws if there is no such row instead of
    // reading past the end.
    Tap(*Rows().at(index)->toggleButton);
    return *Rows().at(index);
  }
  // The same button puts an item on and takes it off, so two taps restore what was worn.
  void TapEquip(const EquipmentListItem& row) { Tap(*row.node().Find("Equip")); }

  static LabPanel& lab() { return *hub().labPanel; }
  // Gives just the rows in use for the chosen tab. The list keeps its other row nodes, so
  // childCount can be higher than the size of this.
  static std::vector<EquipmentListItem*> Rows() {
    return lab().layoutContent->node().GetAllInChildren<EquipmentListItem>();
  }
  static int LevelOf(int id) { return EquipmentManager::Instance().GetEquipment(id)->level; }
  static bool Wears(int id) { return EquipmentManager::Instance().IsEquipped(id); }
  // The name of the sprite drawn in that place of the gun, or an empty string if the place's image
  // is switched off.
  static std::string Module(UIWeapon::Part part) {
    const Image& image = *lab().uiWeapon->GetPartPair(part).image;
    return image.enabled() ? image.sprite->name : "";
  }
  /// The level effects are drawn as bright as plain text once they are reached.
  static int ReachedEffects(const EquipmentListItem& row) {
    // The row's own name serves as the reference for plain text, so the count needs no fixed
    // colour.
    return std::ranges::count(row.levelEffects, row.nameText->color,
                              [](const auto& line) { return line->levelDesc->color; });
  }
  bool Showing(const char* path) const { return Find(path).activeInHierarchy(); }

  Handle<NPCUnit> engineer;
};

TEST_F(LabTest, CraftingPaysSetsTheStartingLevelAndReplacesTheWornItem) {
  Open(1250, {{kProbe, 0, false}, {kScope, 1, true}});
  ChooseTab("Top");
  EquipmentListItem& row = OpenRow(0);
  // The name ends in a space because the numeral after it is empty at level 0. The effect and the
  // label already speak of level 3, where crafting will lead: 10 + 3 gives "Hp 13".
  EXPECT_EQ(row.nameText->text, "Probe ");
  EXPECT_EQ(row.effectText->text, "Hp 13");
  EXPECT_EQ(row.craftLabel->text, "III 단계 제 작");
  EXPECT_EQ(row.craftCostText->text, "1,200");
  EXPECT_FALSE(row.upgradeBox->active());
  EXPECT_EQ(ReachedEffects(row), 0);

  Tap(*row.craftButton);
  // 1250 less the 1200 for crafting.
  EXPECT_EQ(lab().energyText->text, "50");
  EXPECT_EQ(row.nameText->text, "Probe III");
  EXPECT_EQ(lab().topName->text, "Probe III");
  EXPECT_FALSE(row.craftButton->node().active());
  EXPECT_TRUE(row.equippedText->active());
  // Both items go in the Top slot, so the new one takes the scope's place without being asked to.
  EXPECT_FALSE(Rows()[1]->equippedText->active());

  // Loads everything again, so what is checked now comes from the save and not from memory.
  Restart();
  StartRun();
  EXPECT_EQ(hub().energy, 50);
  EXPECT_EQ(LevelOf(kProbe), 3);
  EXPECT_TRUE(Wears(kProbe));
  EXPECT_FALSE(Wears(kScope));
}

TEST_F(LabTest, LevelEffectLinesGiveTheTotalsOfTheirLevelOrOfTheItemOnceItIsPast) {
  constexpr int kDrum = 1500, kMagazine = 1501;
  Open(0, {{kDrum, 1, false}, {kMagazine, 7, true}});
  ChooseTab("Bottom");
  const auto lines = [](const EquipmentListItem& row) {
    std::vector<std::string> texts;
    for (const auto& line : row.levelEffects) texts.push_back(line->levelDesc->text);
    return texts;
  };
  // The drum is not at its second level yet: that line says what it will hold then.
  const EquipmentListItem& drum = OpenRow(0);
  EXPECT_THAT(drum.effectText->text, HasSubstr("탄창 +3발"));
  EXPECT_EQ(lines(drum)[1], "탄창이 모두 +6발로 늘어납니다");
  // The magazine's upgrades speed its reload up, and its first line counts them.
  const EquipmentListItem& magazine = OpenRow(1);
  EXPECT_EQ(magazine.effectText->text, "탄창 +4발, 장전 속도 +50%.");
  // At level 7 the magazine is past its first line, so that line repeats the item's present total
  // of +50 %, the same figure as in the effect text above.
  EXPECT_THAT(lines(magazine),
              ElementsAre("장전 속도가 모두 +50%로 빨라집니다", "탄창이 모두 +4발로 늘어납니다",
                          "30% 확률로 탄약을 쓰지 않습니다"));
}

TEST_F(LabTest, CraftingNeedsTheWholePrice) {
  // One short of the price of 1200.
  Open(1199, {{kProbe, 0, false}});
  ChooseTab("Top");
  Tap(*OpenRow(0).craftButton);
  // Called directly as well, so that the method has to refuse by itself and not just the button.
  lab().CraftItem(*EquipmentManager::Instance().GetEquipment(kProbe));
  EXPECT_EQ(LevelOf(kProbe), 0);
  EXPECT_EQ(hub().energy, 1199);
}

TEST_F(LabTest, UpgradingRaisesOneLevelAtThatLevelsPriceAndPutsTheItemOn) {
  Open(300, {{kProbe, 3, false}});
  // Measured while the Probe is not worn; the upgrade puts it on and so adds its whole 14 at level
  // 4, not just the difference to level 3.
  const int bareHp = player().maxHp;
  ChooseTab("Top");
  EquipmentListItem& row = OpenRow(0);

  Tap(*row.upgradeButton);
  EXPECT_EQ(hub().energy, 200);
  EXPECT_TRUE(Wears(kProbe));
  EXPECT_EQ(player().maxHp, bareHp + 14);
  EXPECT_EQ(row.upgradeCostText->text, "200");
  EXPECT_EQ(ReachedEffects(row), 1);

  // Leaving level 4 costs 200, which is exactly what is left of the 300.
  Tap(*row.upgradeButton);
  EXPECT_EQ(LevelOf(kProbe), 5);
  EXPECT_EQ(hub().energy, 0);
}

TEST_F(LabTest, TheTopLevelEndsTheUpgradesAndEarnsItsAchievement) {
  constexpr int kNailedIt = 13;
  Open(1000, {});
  EquipmentListItem& row = OpenRow(0);
  // The nail gun starts at level 1, so the first tap leads to 2. The achievement is looked for
  // before each tap, which shows that none but the last upgrade earns it.
  for (int level = 2; level <= LabPanel::kMaxLevel; ++level) {
    EXPECT_FALSE(GameManager::Get().HasAchievement(kNailedIt));
    Tap(*row.upgradeButton);
    ASSERT_EQ(LevelOf(kNailGun), level);
    // Whole-number division: levels 2 to 4 give 1 reached line, 5 to 9 give 2, and 10 gives 3.
    EXPECT_EQ(ReachedEffects(row), 1 + level / 5) << level;
  }
  EXPECT_TRUE(GameManager::Get().HasAchievement(kNailedIt));
  EXPECT_TRUE(row.maxUpgradeObject->active());
  EXPECT_FALSE(row.upgradeButton->node().active());
  EXPECT_EQ(saved().equipmentDatas.front().level, LabPanel::kMaxLevel);

  Restart();
  SQLite::Database events((dataFolder() / "analytics.db").string());
  // Of all the upgrades, only those to levels 5 and 10 leave an event. group_concat puts a comma
  // between the two rows.
  EXPECT_EQ(events.execAndGet("SELECT group_concat(name || parameters) FROM events WHERE name LIKE 'equip%'")
                .getString(),
            R"(equip_upgrade_lv5{"equip_id":1000},equip_upgrade_lv10{"equip_id":1000})");
}

TEST_F(LabTest, ADiscountLowersThePriceShownAskedForAndTaken) {
  // Priced 100, less 30 %: 69 is too little and 70 enough.
  Open(69, {{kProbe, 3, true}, {kCoupon, 1, true}});
  ChooseTab("Top");
  EXPECT_EQ(Rows()[0]->upgradeCostText->text, "70");
  EXPECT_FALSE(Rows()[0]->upgradeButton->interactable);
  Tap(*OpenRow(0).upgradeButton);
  EXPECT_EQ(LevelOf(kProbe), 3);

  hub().AddEnergy(1);
  // Choosing the tab again makes the rows compare their prices with the new purse of 70.
  ChooseTab("Top");
  EXPECT_TRUE(Rows()[0]->upgradeButton->interactable);
  Tap(*OpenRow(0).upgradeButton);
  EXPECT_EQ(LevelOf(kProbe), 4);
  // All 70 were spent: the payment follows the lowered price, not the 100 in the table.
  EXPECT_EQ(hub().energy, 0);
}

TEST_F(LabTest, AnItemWithoutASlotOrAPriceIsLoggedAndCannotBeUpgraded) {
  Open(5000, {{kProbe, 6, true}, {kSlotless, 1, false}});
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("8003 has no slot")));
  ChooseTab("Top");
  Tap(*OpenRow(0).upgradeButton);
  // The Probe's prices end with UC5, so level 6 has none. Each TakeErrors sees just what was
  // logged since the last one.
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("8001 has no upgrade cost for level 6")));

  // Goes round the buttons: the method has to turn both items away, each with a logged error, and
  // leave levels and purse as they are.
  for (const int id : {kProbe, kSlotless}) lab().UpgradeItem(*EquipmentManager::Instance().GetEquipment(id));
  EXPECT_EQ(TakeErrors().size(), 2u);
  EXPECT_EQ(LevelOf(kProbe), 6);
  EXPECT_EQ(LevelOf(kSlotless), 1);
  EXPECT_EQ(hub().energy, 5000);
}

TEST_F(LabTest, ThePreviewAndItsNamesFollowWhatIsWorn) {
  using enum WeaponPartKind;
  Open(0, {{kScatter, 2, true}, {kIce, 1, false}});
  // With no chamber fitted, the barrel moves up into the FrontB place, and the FrontA place is
  // empty, its line included. Once the ice chamber is on, the barrel is drawn in FrontA and the
  // chamber in FrontB.
  EXPECT_EQ(Module(FrontA), "");
  EXPECT_EQ(Module(FrontB), "Gun_FrontA_Scatter");
  EXPECT_FALSE(lab().frontALine->active());
  EXPECT_EQ(lab().frontBName->text, "산탄 총열 II");

  ChooseTab("FrontB");
  TapEquip(OpenRow(0));
  EXPECT_EQ(Module(FrontA), "Gun_FrontA_Scatter");
  EXPECT_EQ(Module(FrontB), "Gun_FrontB_Ice");
  EXPECT_EQ(lab().frontBName->text, "냉각 챔버 I");

  // Taking a barrel off puts the nail gun back.
  ChooseTab("FrontA");
  TapEquip(OpenRow(1));
  EXPECT_EQ(Module(FrontA), "Gun_FrontA_Nailer");
  EXPECT_EQ(lab().frontAName->text, "네일 건 I");
  EXPECT_EQ(Rows()[0]->equipButtonText->text, "기본 총열") << "it cannot come off";
  EXPECT_EQ(Rows()[1]->equipButtonText->text, "장 착");
}

TEST_F(LabTest, ARevivePartGrantsItsRevivesOnceARunHoweverOftenItIsFitted) {
  constexpr int kEcho = 1303, kDefibrillator = 1304;
  Open(0, {{kDefibrillator, 1, false}, {kEcho, 1, false}});
  ChooseTab("Back");
  EquipmentListItem& defibrillator = OpenRow(0);
  ASSERT_THAT(defibrillator.nameText->text, HasSubstr("제세동기"));
  // Ten times on and off leaves the item off. If each fitting granted a revive, the player would
  // now hold ten and survive the second blow.
  for (int i = 0; i < 10; ++i) {
    TapEquip(defibrillator);
    TapEquip(defibrillator);
  }
  // The two share a slot: each change takes one off and puts the other on.
  TapEquip(OpenRow(1));
  TapEquip(OpenRow(0));
  ASSERT_TRUE(defibrillator.IsEquipped());
  Close();

  stage().cleared = false;
  player().Damaged({.value = 5000}, nullptr);
  // The first blow is fatal but uses up the revive; the second, just as strong, has to end the
  // run.
  ASSERT_TRUE(RunUntil([] { return player().live; }));
  player().Damaged({.value = 5000}, nullptr);
  EXPECT_TRUE(RunUntil([] { return hub().gameOverPanel->node().active(); })) << "the revive is spent";
}

TEST_F(LabTest, TheDrumBoxLeavesTheMagazineAndItsLevelsAndTheStocktaking) {
  constexpr int kDrumBox = 30630, kDrum = 1500, kMagazine = 1501, kStocktaking = 16;
  Open(0, {{1101, 1, false},
           {1102, 1, false},
           {1200, 1, false},
           {1201, 1, false},
           {1300, 1, false},
           {1306, 1, false},
           {kMagazine, 7, true}});
  // Open has left the lab on the screen, and the box is a thing of the field behind it.
  Close();
  NPCUnit* box = hub().SpawnNPC(kDrumBox, player().node().position() + Vec3(-20, 0, 0));
  Run(0.5f);
  hub().TouchNpc(box);
  ASSERT_TRUE(RunUntil([] { return EquipmentManager::Instance().Has(kDrum); }));
  EXPECT_EQ(LevelOf(kMagazine), 7);
  EXPECT_TRUE(Wears(kMagazine));

  // The last item that the achievement still needs, with the drum from the box and the upgraded
  // magazine both in the collection.
  EquipmentManager::Instance().Add(1401, 1);
  EXPECT_TRUE(GameManager::Get().HasAchievement(kStocktaking));
  Talk();
  ChooseTab("Bottom");
  EXPECT_EQ(Rows().size(), 2u);
}

TEST_F(LabTest, APartsNameKeepsItsLevelInEitherLanguage) {
  Open(0, {{kScatter, 2, true}});
  EXPECT_EQ(lab().frontBName->text, "산탄 총열 II");
  Close();
  Localizer::Instance().ChangeLocale(Localizer::Locale::EN_US);
  // The names are written when the lab opens, so it is closed, the language changed and the
  // engineer talked to again. The numeral must survive the change.
  Talk();
  EXPECT_EQ(lab().frontBName->text, "Scatter Barrel II");
}

TEST_F(LabTest, OnlyOwnedPartsHaveTabsAndOneRowIsOpenAndInView) {
  Open(0, {{1101, 0, false}, {1102, 0, false}, {1103, 0, false}, {1104, 0, false}, {kScope, 0, false}});
  EXPECT_FALSE(Showing("BackTab"));
  // The nail gun and the four barrels; the scope belongs to another tab, and no item has a Back
  // slot.
  ASSERT_EQ(Rows().size(), 5u);

  const auto& view = *lab().scrollViewRect;
  OpenRow(1);
  const UiRect& opened = *OpenRow(2).rectTransform;
  EXPECT_EQ(opened.size(), Vec2(405, 315));
  // Opening row 2 has closed row 1 again: 102 is the closed height and 315 the open one. The list
  // has also scrolled until the open row's top edge meets the top of the view.
  EXPECT_EQ(Rows()[1]->rectTransform->size(), Vec2(405, 102));
  EXPECT_NEAR(opened.BoundsIn(&view.node()).max.y, view.localBounds().max.y, 1);

  // Leaving while a row is still opening must not leave it open under another tab.
  OpenRow(2);
  Drag("LabPanel/List", {0, -400});
  Run(1);
  // Click rather than Tap, so that the tab changes while the row is still growing. The row shown
  // under the new tab must nevertheless start at its closed height.
  Click(Rows()[0]->toggleButton->node());
  ChooseTab("Top");
  ASSERT_EQ(Rows().size(), 1u);
  EXPECT_EQ(Rows()[0]->rectTransform->size(), Vec2(405, 102));
  EXPECT_TRUE(lab().scrollView->inertia);
  EXPECT_EQ(lab().layoutContent->node().childCount(), 5);
}

TEST_F(LabTest, ANewItemStaysMarkedUntilItsRowIsOpened) {
  Open(0, {{kStock, 0, false}});
  EXPECT_FALSE(Showing("FrontATab/New"));
  ChooseTab("Back");
  EXPECT_TRUE(Showing("BackTab/New"));
  EXPECT_TRUE(Rows()[0]->newItemText->active());
  // Leaves after seeing the tab but without opening the row. That does not count as seen, so the
  // engineer keeps the mark.
  Close();
  EXPECT_FALSE(Showing("LabPanel"));
  EXPECT_TRUE(engineer->questMark->node().active());

  Talk();
  ChooseTab("Back");
  EXPECT_FALSE(OpenRow(0).newItemText->active());
  EXPECT_FALSE(Showing("BackTab/New"));
  Close();
  EXPECT_FALSE(engineer->questMark->node().active());

  Restart();
  StartRun();
  EXPECT_FALSE(lab().HasSomethingNew());
}

TEST_F(LabTest, TheTutorialLeadsToTheBackTabThenTheRowThenCrafting) {
  Open(100, {{kStock, 0, false}}, 111);
  EXPECT_EQ(saved().progress, 112);
  // In the first step only the Back tab takes clicks, so this row stays at its closed height and
  // the FrontA tab does not answer either.
  EXPECT_EQ(OpenRow(0).rectTransform->size().y, 102) << "the list is under the shade";
  ChooseTab("FrontA");
  EXPECT_TRUE(Showing("LabTutorial/ChooseTab"));

  ChooseTab("Back");
  EXPECT_TRUE(Showing("LabTutorial/OpenRow"));
  EXPECT_FALSE(Showing("Understood"));
  ChooseTab("FrontA");

  // FrontA was clicked just before, yet this is still the Back tab's row: crafting it puts the
  // stock on, which proves that the tab did not change.
  EquipmentListItem& row = OpenRow(0);
  EXPECT_TRUE(Showing("LabTutorial/CraftIt"));
  Tap(*row.craftButton);
  EXPECT_TRUE(Wears(kStock)) << "the tabs were under the shade";
  Click("Understood");
  EXPECT_FALSE(Showing("LabTutorial"));
}

TEST_F(LabTest, ATutorialThatWasLeftDoesNotComeBack) {
  Open(0, {{kStock, 0, false}}, 111);
  // Progress moves from 111 to 112 as soon as the lab opens, as the test above shows, so leaving
  // halfway does not bring the tutorial back.
  Close();
  Talk();
  ChooseTab("Back");
  OpenRow(0);
  EXPECT_FALSE(Showing("LabTutorial"));
}

TEST_F(LabTest, TheKeysDoNotReachTheFieldBehindIt) {
  Open(0, {{kStock, 0, false}});
  ChooseTab("Back");
  const Vec2 stood = player().node().position();
  Press(Key::Space);
  Hold(Key::LeftArrow);
  Run(0.5f);
  // The trailing space means that there is still no level, so Space crafted nothing; and the
  // arrow, held for half a second, did not move the player.
  EXPECT_EQ(Rows()[0]->nameText->text, "개머리판 ");
  EXPECT_EQ(Vec2(player().node().position()), stood);
}

}  // namespace
}  // namespace df
