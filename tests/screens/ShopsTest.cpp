/*
 * Buys from each shop with an exact amount of energy and checks what was charged, what was granted
 * and what the panel shows. Shops are mostly opened through the developer menu, which also sets
 * the scene for the pause that each closing must lift. Purchases are measured as the difference in
 * energy around a tap, and the newest entry of the equipment list tells what was gained. Prices
 * and ownership carry over when a shop is reopened, so the order of steps within a test matters.
 */
#include <gmock/gmock.h>

#include "core/Colors.h"
#include "core/Constants.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/shops/ItemBoxPanel.h"
#include "screens/shops/ItemCard.h"
#include "screens/shops/NpcDialoguePanel.h"
#include "screens/shops/OpenBoxPanel.h"
#include "screens/shops/SelectShopPanel.h"
#include "screens/shops/ShopPanel.h"
#include "support/BattleFixture.h"
#include "units/equipment/EquipmentManager.h"

namespace df {
namespace {

using testing::AnyOf;
using testing::ElementsAre;
using testing::HasSubstr;

// Ids of the rows that the fixture adds: 30 percent off, one free lab item, a better chance and
// bonus for upgrades, and a look at what is in the box.
constexpr int kCoupon = 8001, kVoucher = 8002, kCharm = 8003, kLens = 8004;
/// What the developer menu's buttons pass.
constexpr int kBox = 30100, kBoxItem = 1102, kBoxCost = 40, kFreeItem = 1201;
constexpr const char* kShort = "에너지가 부족합니다.";

class ShopsTest : public BattleFixture {
 protected:
  ShopsTest() {
    AddRows("Equipments", R"(
      <Equipment ID="8001"><Part>Back</Part> <EquipType>Hidden</EquipType> <DecreaseEnergyCostPer>30</DecreaseEnergyCostPer></Equipment>
      <Equipment ID="8002"><Part>Back</Part> <EquipType>Hidden</EquipType> <FreeLabItem>1</FreeLabItem></Equipment>
      <Equipment ID="8003">
        <Part>Top</Part> <EquipType>Hidden</EquipType>
        <UpgradeBigSuccessRate>80</UpgradeBigSuccessRate> <UpgradeBonusAtk>3</UpgradeBonusAtk>
      </Equipment>
      <Equipment ID="8004"><Part>Bottom</Part> <EquipType>Hidden</EquipType> <PreviewBox>1</PreviewBox></Equipment>)");
    // The rows are added first, so that they are in the tables when the arena starts. Development
    // mode is needed for the menu that Open brings up with F12.
    EnterArena();
    Constants::DEVELOPMENT_MODE = true;
  }

  // Energy is set before the shop opens, so the first price drawn is already judged against it:
  // 199 shows a price of 200 in red. The steps between give the menu and its tab time to appear
  // before the next click.
  void Open(const std::string& button, int energy) {
    hub().energy = energy;
    Press(Key::F12);
    Step(2);
    Click("PanelsTab");
    Step(2);
    Tap("ShopButtons/" + button);
    ASSERT_TRUE(hub().paused());
  }
  /// Clicks, and lets the animations end.
  void Tap(const std::string& path) {
    Click(path);
    Run(1.1f);
  }
  /// The energy that a click takes.
  int Spend(const std::string& path) {
    // A refused purchase gives 0. The reading is taken after the animations, so anything else that
    // changed the energy meanwhile would count too.
    const int before = hub().energy;
    Tap(path);
    return before - hub().energy;
  }
  // The bought item stays on show until Ok is tapped, and the next purchase has to wait for that.
  int BuyLabItem() {
    const int spent = Spend("LabShopPanel/Buy");
    Tap("LabShopPanel/Ok");
    return spent;
  }
  // Closing has two effects, and both are checked: the panel goes, and the fight is no longer
  // paused.
  void ExpectClosedBy(const std::string& panel, const std::string& button) {
    Tap(panel + "/" + button);
    EXPECT_FALSE(Find(panel).active());
    EXPECT_FALSE(hub().paused());
  }

  ShopPanel& lab() { return Find<ShopPanel>("LabShopPanel"); }
  SelectShopPanel& cardShop() { return Find<SelectShopPanel>("CardShopPanel"); }
  static EquipmentManager& items() { return EquipmentManager::Instance(); }
  // New equipment goes to the end of the list. The list must not be empty.
  static const ResourceEquipment& Newest() { return *items().GetAll().back()->resEquipment; }
  // Instant rows are left out along with those already owned. The result is a separate list, so
  // callers can add equipment while they walk through it.
  static std::vector<const ResourceEquipment*> Missing() {
    return ResourceEquipment::GetAll([](const auto& row) { return !row.instant && !items().Has(row.id); });
  }
};

TEST_F(ShopsTest, LabItemsGetDearerUntilTheShopIsReset) {
  // The three purchases take 50 + 100 + 150 = 300 and leave 199, one short of the fourth price.
  Open("OpenLabShop", 499);
  for (const int price : {50, 100, 150}) {
    const int owned = items().GetAllEquipmentCount();
    EXPECT_EQ(lab().itemCostText->text, "<color=#FFFFFF>" + std::to_string(price) + "</color>");
    EXPECT_EQ(Spend("LabShopPanel/Buy"), price);
    ASSERT_EQ(items().GetAllEquipmentCount(), owned + 1);
    EXPECT_EQ(items().GetAll().back()->level, 0);
    EXPECT_EQ(lab().itemImage->sprite, Newest().GetIconSprite(1));
    // Close is hidden while the new item is on show, so Ok is the one way on.
    EXPECT_FALSE(lab().closeButton->node().active());
    Tap("LabShopPanel/Ok");
  }
  ExpectClosedBy("LabShopPanel", "Close");

  // Closing the shop does not bring the price down: it opens at 200, and 199 buys nothing.
  Open("OpenLabShop", 199);
  const int owned = items().GetAllEquipmentCount();
  EXPECT_EQ(lab().itemCostText->text, "<color=#FF0000>200</color>");
  EXPECT_EQ(Spend("LabShopPanel/Buy"), 0);
  EXPECT_EQ(lab().centerText->text, kShort);
  EXPECT_EQ(items().GetAllEquipmentCount(), owned);

  Tap("LabShopPanel/Close");
  // This is what puts the price back to 50; the shop is closed first, and the new price is seen on
  // the next opening.
  lab().InitStep();
  Open("OpenLabShop", 199);
  EXPECT_EQ(BuyLabItem(), 50);
}

TEST_F(ShopsTest, LabDiscountIsTakenOnce) {
  Equip(kCoupon);
  // With 30 percent off, the item falls from 50 to 35 and the upgrade from 25 to 17.5, cut to 17.
  // The energy covers exactly both, and a discount applied twice would charge less, such as 24 for
  // the item.
  Open("OpenLabShop", 35 + 17);
  EXPECT_EQ(Spend("LabShopPanel/Upgrade"), 17);
  EXPECT_EQ(BuyLabItem(), 35);
}

TEST_F(ShopsTest, FreeLabItemLeavesThePriceAlone) {
  Equip(kVoucher);
  Open("OpenLabShop", 50);
  // The free item does not count as a step in price: the next costs 50, not 100.
  EXPECT_EQ(BuyLabItem(), 0);
  EXPECT_EQ(BuyLabItem(), 50);
}

TEST_F(ShopsTest, UpgradesGetDearerAndCanBeDoubled) {
  // The upgrades cost 25 + 50 + 75 = 150, which leaves 24, too little for another.
  Open("OpenLabShop", 174);
  EXPECT_EQ(Spend("LabShopPanel/Upgrade"), 25);
  const int first = items().atkBonus;
  // Without the charm, doubling is left to chance: 5, or 10 on a big success.
  EXPECT_THAT(first, AnyOf(5, 10));

  Equip(kCharm);
  EXPECT_EQ(Spend("LabShopPanel/Upgrade"), 50);
  EXPECT_EQ(Spend("LabShopPanel/Upgrade"), 75);
  EXPECT_TRUE(lab().successText->node().active());
  EXPECT_EQ(Spend("LabShopPanel/Upgrade"), 0);
  EXPECT_FALSE(lab().successText->node().active());
  // The charm's bonus goes in before the doubling: (5 + 3) * 2 = 16 for each of the two. Added
  // afterwards it would give 13.
  EXPECT_EQ(items().atkBonus, first + 16 + 16);
  EXPECT_THAT(lab().atkText->text, HasSubstr("+" + std::to_string(first + 32)));
}

TEST_F(ShopsTest, LabPreviewShowsWhatIsBoughtAndTheLastItemEndsTheOffer) {
  Equip(kLens);
  Open("OpenLabShop", 500);
  // The sprite is kept before buying, because the preview moves on to another item afterwards.
  const Sprite* promised = lab().previewIconImage->sprite;
  EXPECT_EQ(lab().previewPanel->alpha, 1);
  Tap("LabShopPanel/Buy");
  EXPECT_FALSE(lab().previewPanel->node().active());
  EXPECT_EQ(Newest().GetIconSprite(1), promised);
  Tap("LabShopPanel/Ok");
  EXPECT_TRUE(lab().previewPanel->node().active());
  Tap("LabShopPanel/Close");

  // This takes in the item that the shop has already drawn.
  for (const ResourceEquipment* row : Missing()) items().Add(row->id, 0);
  Open("OpenLabShop", 500);
  EXPECT_FALSE(lab().previewPanel->node().active());
  // The label reads "sold out". Upgrades are still sold, at the first price of 25, as none has
  // been bought in this test.
  EXPECT_EQ(lab().itemCostText->text, "품절");
  EXPECT_EQ(Spend("LabShopPanel/Buy"), 0);
  EXPECT_EQ(Spend("LabShopPanel/Upgrade"), 25);
}

TEST_F(ShopsTest, CardIsSoldOnceAtItsDiscountedPrice) {
  Equip(kCoupon);
  // Opening with no energy makes the cost red. It is coloured through the text's own colour, not
  // with tags as in the lab, so the string is a bare number that can be parsed.
  Open("OpenCardShop", 0);
  const ItemCard& card = *cardShop().cards[1];
  const int price = std::stoi(card.costText->text);
  const int owned = items().GetAllEquipmentCount();
  EXPECT_EQ(card.costText->color, Colors::red);

  // One short of the price: the card can be chosen, but Buy takes nothing. It is chosen again
  // below before the second try.
  hub().energy = price - 1;
  Tap("CardShopPanel/Card1");
  EXPECT_EQ(Spend("CardShopPanel/Buy"), 0);
  EXPECT_EQ(items().GetAllEquipmentCount(), owned);

  hub().energy = price;
  Tap("CardShopPanel/Card1");
  EXPECT_EQ(Spend("CardShopPanel/Buy"), price);
  EXPECT_EQ(Newest().name, card.nameText->text);
  // Whole-number arithmetic rounds the discounted price down.
  EXPECT_EQ(price, Newest().cost * 70 / 100);
  ExpectClosedBy("CardShopPanel", "Close");

  hub().energy = 1000;
  // Showing the shop again must not put the sold card back on offer, even with ample energy.
  cardShop().Show(2);
  Run(1.1f);
  EXPECT_TRUE(card.soldOut->active());
  Tap("CardShopPanel/Card1");
  EXPECT_EQ(Spend("CardShopPanel/Buy"), 0);
}

TEST_F(ShopsTest, CardGivesWayUnderAFinger) {
  Open("OpenCardShop", 500);
  const Node& card = cardShop().cards[0]->node();
  // Touch and Lift are used apart, since a click would not hold the finger down long enough to see
  // the card shrink.
  Touch(0, CenterOf(card));
  Run(0.2f);
  EXPECT_FLOAT_EQ(card.scale().x, 0.9f);
  Lift(0, CenterOf(card));
  Run(0.2f);
  EXPECT_FLOAT_EQ(card.scale().x, 1);
}

TEST_F(ShopsTest, CardShopHidesSpareCardsAndDoesNotSellWhatIsOwned) {
  // With every ordinary item owned, the shop has too little to fill its cards, and the spare ones
  // are hidden.
  for (const ResourceEquipment* row : Missing()) items().Add(row->id, 0);
  Open("OpenCardShop", 500);
  EXPECT_FALSE(cardShop().cards[1]->node().active());
  Tap("CardShopPanel/Card0");
  EXPECT_EQ(Spend("CardShopPanel/Buy"), 0);
}

TEST_F(ShopsTest, ItemBoxChargesOnlyForAnItemThatItGives) {
  auto& box = Find<ItemBoxPanel>("ItemBoxPanel");
  Equip(kCoupon);
  // The full cost of 40 has to be in hand, although the coupon lowers the charge to 28, so 39 is
  // refused.
  Open("OpenItemBox", kBoxCost - 1);
  EXPECT_EQ(Spend("ItemBoxPanel/Buy"), 0);
  EXPECT_EQ(box.centerText->text, kShort);
  EXPECT_FALSE(items().Has(kBoxItem));
  ExpectClosedBy("ItemBoxPanel", "Close");

  Open("OpenItemBox", kBoxCost);
  EXPECT_EQ(Spend("ItemBoxPanel/Buy"), 28);
  EXPECT_TRUE(items().Has(kBoxItem));
  ExpectClosedBy("ItemBoxPanel", "Ok");

  hub().energy = 500;
  // An item already owned and an id without a row both leave the energy alone, though 500 would
  // pay for either.
  for (const int ownedOrUnknown : {kBoxItem, 777777}) {
    box.Show(kBox, ownedOrUnknown, kBoxCost);
    Step();
    EXPECT_EQ(Spend("ItemBoxPanel/Buy"), 0);
  }
}

TEST_F(ShopsTest, FreeItemIsGranted) {
  Open("OpenFreeItem", 10);
  EXPECT_TRUE(items().Has(kFreeItem));
  ExpectClosedBy("GetItemPanel", "Ok");
  EXPECT_EQ(hub().energy, 10);
}

TEST_F(ShopsTest, BoxOpensOnceForEachShow) {
  const auto& show = Find<OpenBoxPanel>("OpenBoxPanel");
  // The second round starts from what the first left behind, so a flash or an opened box that was
  // not reset would show.
  for (int round = 0; round < 2; ++round) {
    Open("OpenBoxShow", 0);
    Click(show.box->node());
    Run(0.3f);
    // This click lands while the box is still opening and must change nothing: the flash is up
    // 0.65 seconds after the first click and gone by 1.9.
    Click(show.box->node());
    EXPECT_FALSE(show.white->node().active());
    Run(0.35f);
    EXPECT_TRUE(show.white->node().active());
    EXPECT_FALSE(show.rewardBox->active());
    Run(1.25f);
    EXPECT_FALSE(show.white->node().active());
    EXPECT_EQ(show.comment->text, "아이템 획득!");
    ExpectClosedBy("OpenBoxPanel", "Ok");
  }
}

TEST_F(ShopsTest, OnlyAChoiceDismissesALineThatHasChoices) {
  auto& panel = Find<NpcDialoguePanel>("NpcDialoguePanel");
  Equip(kLens);
  Open("OpenChoice", 0);
  EXPECT_THAT(panel.previewText->text, HasSubstr("성공"));
  EXPECT_TRUE(panel.selections[0]->costBox->active());
  EXPECT_FALSE(panel.selections[1]->costBox->active());
  EXPECT_FALSE(panel.selections[3]->node().active());
  // A tap on the speech must not dismiss the line, since Choice2 still has to be there to close
  // it.
  Tap("NpcDialoguePanel/Speech");
  ExpectClosedBy("NpcDialoguePanel", "Choice2");

  std::vector<int> answers;
  const auto record = [&](int idx) { answers.push_back(idx); };
  // The answer opens a second line from inside the first one's callback, so the panel must not
  // close that new line when it finishes with the old.
  panel.Show({"Mira", "Well?", {{0, "Yes"}, {1, "No"}}}, panel.Owned([&](int idx) {
    record(idx);
    panel.Show({"Mira", "Fine.", {}}, panel.Owned(record));
  }));
  Step();
  Tap("NpcDialoguePanel/Choice1");
  EXPECT_FALSE(panel.previewPanel->node().active());
  Tap("NpcDialoguePanel/Speech");
  // Choice1 passes its index, 1. A line without choices is dismissed by tapping the speech, which
  // passes -1.
  EXPECT_THAT(answers, ElementsAre(1, -1));
  EXPECT_FALSE(hub().blackField->node().active());
}

}  // namespace
}  // namespace df
