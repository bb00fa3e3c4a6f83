/*
 * Runs a live game through the shared fixture and checks how worn items change the player: value
 * sums, consumed and refused items, the pick rules and the look of the gun. Most tests turn XML
 * fragments into items with Item, which gives back an id, then pass the ids to wear to Begin. The
 * closing test instead walks the whole resource table, so a new row there is covered without a
 * change here.
 */
#include <set>

#include "CombatFixture.h"
#include "core/text/Localizer.h"
#include "engine/render/Sprite.h"
#include "units/equipment/Weapon.h"

namespace df {
namespace {

using Equipment = CombatFixture;
using Part = ResourceEquipment::Part;

TEST_F(Equipment, SumsFollowItemsLevelsAndBuffs) {
  const int top = Item("<Luck>2.5</Luck>");
  const int back = Item("<Luck>3</Luck><LevelEffect5><Luck>10</Luck></LevelEffect5>", "Back");
  Begin({top, back});
  // The whole-number sum leaves 2.5 out altogether: cutting it to 2 would give 2 + 3 = 5.
  EXPECT_EQ(items().GetValueSum("Luck"), 3);
  EXPECT_EQ(items().GetValueSumF("Luck"), 5.5f);

  items().GetEquipment(back)->level = 5;
  // The level effect adds to the base value instead of replacing it: 3 + 10.
  EXPECT_EQ(items().GetValueSum("Luck"), 13);
  player().buffManager->AddBuff("Clover", BaseEquipment::FromValues({{"Luck", "4"}, {"BuffTime", "1"}}));
  EXPECT_EQ(items().GetValueSum("Luck"), 17);
  Run(1.1f);
  items().UnEquip(top);
  // The buff's 4 has run out after its 1 second and the 2.5 went with the item, which leaves 3 +
  // 10.
  EXPECT_EQ(items().GetValueSumF("Luck"), 13);
}

TEST_F(Equipment, AConsumedItemIsTakenOffAndAnUnknownOneIsRefused) {
  const int old = Item("<Atk>5</Atk>");
  const int successor = Item(fmt::format("<Consume>{}</Consume><Consume>{}</Consume>", old, kPlainGun));
  Begin({old});
  items().GetEquipment(old)->level = 4;
  items().Add(successor, 0);
  EXPECT_EQ(items().GetPart(Part::Top), nullptr);
  EXPECT_EQ(items().GetEquipment(successor)->level, 4) << "it takes over what was paid for";
  // The gun was consumed as well, yet the front slot must not stay empty: the default weapon fills
  // it.
  EXPECT_EQ(items().GetPart(Part::FrontA)->id, EquipmentManager::kDefaultWeaponId);
  // The 5 of the consumed item must no longer count.
  EXPECT_EQ(player().atk, 10);
  EXPECT_TRUE(hub().attackable);

  items().Add(123456, 0);
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("123456")));
  // The successor and the default weapon; the refused id leaves no entry behind.
  EXPECT_EQ(items().GetAllEquipmentCount(), 2);
}

TEST_F(Equipment, MaximumHealthGrowsWithKillsUpToItsCap) {
  Begin({Item("<Hp>100</Hp><KillHpPer Max='30'>1</KillHpPer><HpRatio>0.5</HpRatio>")});
  // At 1 per kill, 50 kills would give 50, but Max holds the bonus at 30. Half of 100 + 100 is
  // 100, and 30 percent on top makes 130.
  hub().killEnemyCountAfterKillHp = 50;
  items().UpdatePlayer();
  EXPECT_EQ(player().maxHp, 130);
}

TEST_F(Equipment, PicksKeepToTheirRules) {
  const int first = Item("<PriorityAltarIndex>7</PriorityAltarIndex>");
  const int upgrade = Item(fmt::format("<Consume>{}</Consume><Level>Legend</Level>", kPlainGun));
  const int trophy = Item("<Condition><BossOnly>1</BossOnly></Condition>");
  Begin();

  // The last two places are left open by the matcher, so many rounds give a forbidden id the
  // chance to turn up.
  for (int round = 0; round < 30; ++round) {
    const std::vector<int> shop = items().PickShopEquipments(7);
    ASSERT_THAT(shop, testing::ElementsAre(1501, first, testing::_, testing::_));
    // The fixed first entry is skipped: the three that follow must differ from each other.
    EXPECT_EQ(std::set(shop.begin() + 1, shop.end()).size(), 3u);
    EXPECT_THAT(shop, testing::Each(testing::Not(testing::AnyOf(kPlainGun, upgrade, trophy))));
    EXPECT_EQ(ResourceEquipment::Get(items().PickBoxEquipment(30104))->level,
              ResourceEquipment::Level::Unique);
  }
  EXPECT_THAT(items().PickBossEquipments(), testing::ElementsAre(upgrade, trophy));
  // A filter that nothing passes yields -1, not an id.
  EXPECT_EQ(items().PickEquipment([](const auto&) { return false; }), -1);
}

TEST_F(Equipment, TheGunShowsItsModulesAndGrowsWithAChamber) {
  Begin({1102});
  // An empty slot reads as an empty name, so that it can be compared like a filled one.
  const auto shown = [](const char* slot) {
    const Sprite* sprite = player().weapon->node().Find(slot)->Require<WeaponPart>().sprite();
    return sprite ? sprite->name : "";
  };
  const float shortMuzzle = player().shootPoint().x;
  EXPECT_EQ(shown("FrontA"), "");
  EXPECT_EQ(shown("FrontB"), "Gun_FrontA_Rail");
  Equip(1201);
  // The chamber moves the rail's sprite from the FrontB slot to FrontA and puts its own at the
  // end, which is why the muzzle moves out.
  EXPECT_EQ(shown("FrontA"), "Gun_FrontA_Rail");
  EXPECT_EQ(shown("FrontB"), "Gun_FrontB_Fire");
  EXPECT_GT(player().shootPoint().x, shortMuzzle);
}

TEST_F(Equipment, EveryItemIsDescribedAndHitsAtEachTier) {
  EnterArena();
  Localizer::Instance().ChangeLocale(Localizer::Locale::EN_US);
  // A brace left in the text means that a placeholder was not filled in.
  const auto isEnglish = [](const std::string& text) {
    return !text.empty() && std::ranges::all_of(text, [](unsigned char c) { return c < 128 && c != '{'; });
  };
  EnemyUnit& enemy = Dummy({110, 0});
  enemy.maxHp = 100000;

  for (const ResourceEquipment* row : ResourceEquipment::GetAll()) {
    SCOPED_TRACE(row->id);
    EXPECT_TRUE(isEnglish(LocalizerUtility::L(row->name)) && isEnglish(row->GetDesc(1)));
    EXPECT_TRUE(row->GetIconSprite(1));
    // Instant items are neither worn nor given a story here, so their checks end at name,
    // description and icon.
    if (row->instant) continue;
    EXPECT_TRUE(isEnglish(LocalizerUtility::L(row->story)));
    // The lab fills a tier's line as the tier makes the item.
    for (const auto& [text, tier] :
         {std::pair(&row->levelDesc1, 1), {&row->levelDesc5, 5}, {&row->levelDesc10, 10}}) {
      EXPECT_TRUE(isEnglish(row->MakeDesc(LocalizerUtility::L(*text), tier))) << *text;
    }
    for (const int level : {1, 5, 10}) {
      // What the last lobs left would take the turn of the next.
      player().ClearSkillUnits();
      Equip(row->id, level);
      hub().RefillTimer();
      player().SetPosition({0, 0});
      // Health is put back before each volley, so that any loss belongs to the item and level
      // under test.
      enemy.SetHp(enemy.maxHp);
      Volley();
      EXPECT_TRUE(RunUntil([&] { return Lost(enemy) > 0; }, 1)) << "at level " << level;
    }
    // Taken off again so that its values do not help the next row to hit.
    if (row->id != EquipmentManager::kDefaultWeaponId) items().Remove(row->id);
  }
}

}  // namespace
}  // namespace df
