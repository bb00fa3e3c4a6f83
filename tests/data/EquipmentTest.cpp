/*
 * Feeds single Equipment rows through the table loader and checks what a level makes of them: base
 * value, effect list and upgrade amount are added into one text or number. The same sums are
 * checked on a row built in code, which never passes the loader. The remaining tests cover
 * descriptions, conditions and consumed IDs.
 */
#include "TableTest.h"
#include "data/tables/ResourceEquipment.h"

namespace df {
namespace {

using namespace testing;
using EquipmentTest = TableTest;

TEST_F(EquipmentTest, ALevelGetsOneEffectListAndItsOwnUpgradeOnly) {
  const auto& item = Only<ResourceEquipment>(R"(<Equipment> <Atk>10</Atk> <UpgradeTarget>Atk</UpgradeTarget>
    <UV3>100</UV3> <UC3>40</UC3> <LevelEffect1><Atk>1</Atk></LevelEffect1>
    <LevelEffect5><Atk>1</Atk><Atk>2</Atk></LevelEffect5> <LevelEffect10><Atk>6</Atk></LevelEffect10></Equipment>)");
  // The list with the highest number not above the level applies, and lists do not stack: level 5
  // gives 10+1+2=13, level 10 gives 10+6=16. UV3 counts at level 3 alone, 10+1+100=111, and is
  // gone at level 4.
  for (const auto& [level, atk] :
       {std::pair{0, 10}, {1, 11}, {3, 111}, {4, 11}, {5, 13}, {9, 13}, {10, 16}, {12, 16}}) {
    EXPECT_EQ(item.GetValueInt(level, "Atk"), atk) << level;
    EXPECT_EQ(item.GetCombinedValueMap(level)["Atk"].value, std::to_string(atk)) << level;
  }
  EXPECT_EQ(item.upgradeCost, (OrderedMap<int, int>{{3, 40}}));
  // The cost was moved to upgradeCost under its level, so it no longer answers as a value.
  EXPECT_FALSE(item.HasValue(3, "UC3"));
  EXPECT_EQ(item.GetValueFloat(3, "Range", 2), 2);
}

TEST_F(EquipmentTest, TheStoredTextDecidesHowValuesAddAlsoInRowsMadeInCode) {
  // A whole stored number ignores a fractional addend (10 and 2.5 stay 10), while a fractional one
  // takes both kinds. Text that is no number stays as it is, and a sum past the int range does not
  // wrap.
  const std::array<const char*, 3> cases[] = {{"10", "5", "15"},
                                              {"10", "2.5", "10"},
                                              {"1.5", "2", "3.5"},
                                              {"1.1", "2.2", "3.3"},
                                              {"1.5", "2.5", "4"},
                                              {"Ice", "1", "Ice"},
                                              {"2147483647", "1", "2147483648"}};
  ResourceEquipment item;
  for (const auto& [stored, incoming, sum] : cases) {
    item.values["Atk"] = {.key = "Atk", .value = stored, .attrs = {{"Rate", "kept"}}};
    item.levelEffect1 = {{.key = "Atk", .value = incoming, .attrs = {{"Rate", "dropped"}}}};
    EXPECT_EQ(item.GetValueText(1, "Atk"), sum);
    EXPECT_EQ(item.GetValue(1, "Atk").GetValue("Rate"), "kept");
  }
}

TEST_F(EquipmentTest, DescriptionsAreFilledAndColoured) {
  const auto& item = Only<ResourceEquipment>(R"(<Equipment> <Desc>{Atk}\n{BonusArrow:Rate}% {Missing}</Desc>
    <LevelDesc1>아머 +1</LevelDesc1> <UpgradeTarget>Atk</UpgradeTarget> <UV1>5</UV1>
    <LevelEffect1><BonusArrow Rate="30">1</BonusArrow></LevelEffect1></Equipment>)");
  // Atk has no base value here, so the 5 comes from UV1 alone. A placeholder without a value keeps
  // its braces.
  EXPECT_EQ(item.GetDesc(1), "5\n30% {Missing}");
  EXPECT_THAT(item.levelDesc1, MatchesRegex("<color=#[0-9A-F]{6}>아머</color> \\+1"));
  // The colour goes into the field, while the value map keeps the plain text.
  EXPECT_EQ(item.GetValueText(0, "LevelDesc1"), "아머 +1");
  EXPECT_EQ(ResourceEquipment().GetDesc(1), "");
}

TEST_F(EquipmentTest, ACommentIsNoCondition) {
  const auto& item = Only<ResourceEquipment>(R"(<Equipment> <Consume>4</Consume> <Consume>5</Consume>
    <Condition><!-- late game --><MinAltarIndex>2</MinAltarIndex><BossOnly>0</BossOnly></Condition></Equipment>)");
  using Kind = ResourceEquipment::Condition::Type;
  EXPECT_THAT(item.conditions, ElementsAre(FieldsAre(Kind::MinAltarIndex, 2), FieldsAre(Kind::BossOnly, 0)));
  // An absent condition reads as -1, which differs from a stored 0.
  EXPECT_EQ(item.GetCondition(Kind::HasEquipment), -1);
  EXPECT_FALSE(item.IsBossOnly());
  EXPECT_THAT(item.consumes, ElementsAre(4, 5));
}

}  // namespace
}  // namespace df
