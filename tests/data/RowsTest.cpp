/*
 * Loads short XML rows into the unit, stage, dialogue, event, item, ability and weapon part tables
 * and compares the parsed fields with fixed results. Give swaps the data file first, then Get
 * reads the table on demand or Only loads its single row. Much of what is pinned here is the
 * fallback: what a row yields when an element is missing, misspelt, repeated or a mere XML
 * comment. Where the story matters, a FakeBattle supplies the progress of the run.
 */
#include "TableTest.h"
#include "data/AvatarSlot.h"
#include "data/tables/ResourceAbility.h"
#include "data/tables/ResourceDialog.h"
#include "data/tables/ResourceEvent.h"
#include "data/tables/ResourceItem.h"
#include "data/tables/ResourceStage.h"
#include "data/tables/ResourceUnit.h"
#include "data/tables/ResourceWeaponPart.h"
#include "data/tables/ResourceYorxAbility.h"
#include "support/FakeBattle.h"

namespace df {
namespace {

using namespace testing;
using RowsTest = TableTest;

// An absent element and an unknown name have separate fallbacks. HpType gives Normal when absent
// but None for "Armour", and a stage gives Field when absent but Start for "field", since names
// match by exact case.
TEST_F(RowsTest, AMissingKindIsNotTheSameAsAMisspeltOne) {
  Give(
      "Units",
      "<Unit ID='1'/> <Unit ID='2'><HpType>Armour</HpType><ArrowType>Lob</ArrowType><AI>PylonAI</AI></Unit>");
  Give("Stages", "<Stage ID='1'/> <Stage ID='2'><Type>field</Type></Stage>");
  EXPECT_EQ(ResourceUnit::Get(1)->hpType, ResourceUnit::HpType::Normal);
  EXPECT_EQ(ResourceUnit::Get(2)->hpType, ResourceUnit::HpType::None);
  EXPECT_EQ(ResourceUnit::Get(1)->arrowType, ArrowType::Bullet);
  EXPECT_EQ(ResourceUnit::Get(2)->arrowType, ArrowType{});
  EXPECT_EQ(ResourceUnit::Get(2)->aiType, AIType::PylonAI);
  EXPECT_EQ(ResourceStage::Get(1)->type, ResourceStage::Type::Field);
  EXPECT_EQ(ResourceStage::Get(2)->type, ResourceStage::Type::Start);
}

TEST_F(RowsTest, UnitValuesAreLenientAndLeaveOutTheTypedStats) {
  const auto& unit = Only<ResourceUnit>(R"(<Unit>
    <Speed> 7.5 </Speed> <ObjectAtk>3</ObjectAtk> <RushSpeed>fast</RushSpeed> <ShowHp>1</ShowHp> <SkillAtk>9</SkillAtk>
    <Interaction>True</Interaction> <InteractionResult><!-- gift --><AddItem>1000</AddItem></InteractionResult></Unit>)");
  EXPECT_EQ(unit.speed, 7.5f);
  // Speed went into its typed field and is not kept among the loose values, so the caller's
  // default of 5 comes back.
  EXPECT_EQ(unit.GetValueFloat("Speed", 5), 5);
  EXPECT_EQ(unit.GetValueInt("ObjectAtk", 0), 3);
  // The default stands in for a missing value, not for an unreadable one: "fast" reads as 0, not
  // 7. In the same way "1" is not accepted as true and gives false in spite of the default.
  EXPECT_EQ(unit.GetValueInt("RushSpeed", 7), 0);
  EXPECT_FALSE(unit.GetValueBool("ShowHp", true));
  // A SkillAtk without a number in its name is filed under 1.
  EXPECT_THAT(unit.skillAtks, Eq(OrderedMap<int, int>{{1, 9}}));
  EXPECT_EQ(unit.interactionTime, 1);
  EXPECT_THAT(unit.interactionResults, ElementsAre(Pair("AddItem", "1000")));
  EXPECT_FALSE(unit.ContainsInteraction("AddEnergy"));
}

TEST_F(RowsTest, AUnitsBodyAndDialogueFollowTheStory) {
  const auto& unit = Only<ResourceUnit>(R"(<Unit> <Prefab>Early</Prefab> <Prefab Progress="300">Late</Prefab>
    <Dialogs><Default>10</Default> <StageClear ID="200">11</StageClear> <Progress Value="600">12</Progress>
    <Progress>13</Progress></Dialogs></Unit>)");
  FakeBattle& battle = FakeBattle::Install();
  // A Prefab without Progress counts from -1, so at -2 there is no body at all. The later one
  // takes over exactly at its own value, 300.
  for (const auto& [progress, body] : {std::pair{-2, ""}, {-1, "Early"}, {299, "Early"}, {300, "Late"}}) {
    battle.run->progress = progress;
    EXPECT_EQ(unit.GetTemplateName(), body);
  }
  // The second argument 600 falls back to the default 10 beside 199 but throws beside 200, where
  // 599 still gives 11.
  EXPECT_EQ(unit.GetMatchedCutscene(199, 600), 10);
  EXPECT_EQ(unit.GetMatchedCutscene(200, 599), 11);
  EXPECT_THROW(unit.GetMatchedCutscene(200, 600), Error);
}

TEST_F(RowsTest, AStageListsItsCutscenesByCondition) {
  using Data = ResourceStage::CutsceneData;
  const auto& stage = Only<ResourceStage>(R"(<Stage> <Maps><Map>A</Map><Map>B</Map></Maps>
    <Cutscene Condition="Start">Intro</Cutscene> <Cutscene Condition="Trigger">Door</Cutscene>
    <Cutscene Type="Dialog" Condition="Start" Value="3" Skippable="true">5</Cutscene></Stage>)");
  EXPECT_THAT(stage.maps, ElementsAre("A", "B"));
  // The Trigger entry is filtered out and the other two keep their file order. A cutscene without
  // a Value holds nullopt rather than an empty text, so the two cases can be told apart.
  EXPECT_THAT(stage.GetCutscenes("Start"), ElementsAre(Field(&Data::value, Eq(std::nullopt)),
                                                       FieldsAre(ResourceStage::CutsceneType::Dialog, "Start",
                                                                 Optional(Eq("3")), "5", true)));
  EXPECT_FALSE(stage.HasCutscene("start"));
}

// The beep word occurs twice in the text and is marked up both times, yet a single PlayFx script
// is put in front of the line. Square brackets become a colour and the written \n a line break in
// Text, while a Script keeps both untouched. The comment and the Note add no entry.
TEST_F(RowsTest, DialogueTextIsMarkedUpAndTheBeepIsHeardOnce) {
  const auto& dialog = Only<ResourceDialog>(R"(<Actors/> <Dialog>
    <Text>삐빅. To the [Lab]\n삐빅.</Text> <!-- aside --> <Note/> <Script Action="Sleep">[1]\n</Script></Dialog>)");
  constexpr auto kText = ResourceDialog::DialogType::Text, kScript = ResourceDialog::DialogType::Script;
  const std::string beep = "<color=#999999><i>삐빅.</i></color>";
  EXPECT_THAT(dialog.contents,
              ElementsAre(FieldsAre(kScript, "48_Eve_Beep3", 0, 0, 0, "PlayFx", "", false, 0),
                          FieldsAre(kText, beep + " To the <color=#FF8C00>Lab</color>\n" + beep, -1, -1, 1,
                                    "", "", true, 1),
                          FieldsAre(kScript, "[1]\\n", 0, 0, 0, "Sleep", "", false, 0)));
}

// Both loads fail after at least one actor has been read. If that cast were kept, the last file
// would meet actor 1 a second time, or actor 2 would still be found as "Gone".
TEST_F(RowsTest, ARetriedDialogueLoadStartsWithAnEmptyCast) {
  Give("Dialogs", "<Dialog ID='1'/>");
  EXPECT_EQ(ResourceDialog::Get(1), nullptr);
  Give("Dialogs", "<Actors><A ID='1'/><A ID='1'/></Actors>");
  EXPECT_THROW(ResourceDialog::Load(), Error);
  Give("Dialogs", "<Actors><A ID='1'/><A ID='2'>Gone</A></Actors> <Dialog ID='x'/>");
  EXPECT_THROW(ResourceDialog::Load(), Error);
  Give("Dialogs", "<Actors><!-- a --><A ID='1' Image='Face' Flip='true'>Van</A><!-- b --></Actors>");
  EXPECT_THAT(ResourceDialog::GetActor(1), FieldsAre(1, "Van", "Face", true));
  // An unknown ID gives a blank actor with ID 0 instead of an error, so a caller can read the
  // fields without a check.
  for (const int absent : {2, -1}) EXPECT_THAT(ResourceDialog::GetActor(absent), FieldsAre(0, "", "", false));
}

TEST_F(RowsTest, AnEventKeepsItsChoicesAndItsLastOutcome) {
  const auto& event =
      Only<ResourceEvent>(R"(<Event> <Selection ID="2" Type="Try"><Name>n</Name><Say>hi</Say></Selection>
    <Success><Heal>1</Heal></Success> <Success><Energy>5</Energy></Success></Event>)");
  EXPECT_THAT(event.selections,
              ElementsAre(FieldsAre(2, ResourceEvent::SelectionType::Try, TextMap{{"Say", "hi"}})));
  // A second Success replaces the first as a whole; the two are not merged, so Heal is gone.
  EXPECT_EQ(event.success, (TextMap{{"Energy", "5"}}));
  // The row names no rate, so this is the default.
  EXPECT_EQ(event.successRate, 50);
}

TEST_F(RowsTest, AnAvatarItemNamesItsPartAndSlots) {
  const auto& item = Only<ResourceItem>(R"(<Item> <Part>Ring</Part> <Avatar Slot="Hair">Wig</Avatar>
    <HideAvatar>ShoesFootB</HideAvatar> <HideAvatar>Eye</HideAvatar> <HideAvatar>Tail</HideAvatar></Item>)");
  EXPECT_EQ(item.part, 11);
  // Unlike a missing match elsewhere, an unknown part name becomes Weapon, a real part, so a
  // misspelling passes as a valid item.
  EXPECT_EQ(ResourceItem::Part::Parse("ring"), ResourceItem::Part::Weapon);
  EXPECT_TRUE(item.avatarParts.contains(100));
  // A slot name that is not known stays in the list as -1 and keeps its place.
  EXPECT_THAT(item.hideAvatarSlots, ElementsAre(28, 103, -1));
  EXPECT_EQ(item.GetAvatarSprite(AvatarSlot::Hat), nullptr);
}

TEST_F(RowsTest, ADroneAbilityIsDescribedByLevel) {
  const auto& ability = Only<ResourceYorxAbility>(R"(<YorxAbility> <Desc>+{Heal}\n{Heal:Rate}</Desc>
    <Levels MaxLevel="2"><!-- one --><Level><Heal>1</Heal></Level> <Level L="2"><Heal Rate="5">4</Heal></Level></Levels>
    </YorxAbility>)");
  EXPECT_EQ(ability.maxLevel, 2);
  // An ability fills in plain values but leaves the form with an attribute as written, although
  // the level does have a Rate.
  EXPECT_EQ(ability.GetDesc(2), "+4\n{Heal:Rate}");
  EXPECT_EQ(ability.GetDesc(3), "");
  // A Level without L is found as level 1, and the comment before it does not shift the count.
  EXPECT_EQ(ability.GetLevel(1).values.size(), 1u);
  // A level past the maximum gives an empty level numbered 0, just as its description is empty.
  EXPECT_EQ(ability.GetLevel(3).level, 0);
}

TEST_F(RowsTest, AnAbilityAppendsItsUnlockText) {
  const auto& ability =
      Only<ResourceAbility>(R"(<Ability> <Desc>{UV1}%</Desc> <UnlockDesc>[g]soon[/g]</UnlockDesc>
    <UV1>8</UV1> <Condition><!-- why --><AngelOnly>1</AngelOnly></Condition></Ability>)");
  // The unlock text follows on a line of its own, and one [g] opens two nested colour tags, so
  // [/g] has to close both.
  EXPECT_EQ(ability.GetDesc(), "8%\n<color=#ffd800><color=#ffffff64>soon</color></color>");
  EXPECT_TRUE(ability.IsAngelOnly());
  EXPECT_FALSE(ability.IsBossOnly());
}

// The Default is written first in the row but becomes the last entry of both lists: a combination
// that requires nothing and a match with target -1. That is why each list has two entries for one
// written rule.
TEST_F(RowsTest, TheDefaultWeaponRuleEndsBothLists) {
  Give("WeaponParts", R"(<WeaponPart Part="Center"> <Default>Gun_Center</Default>
    <Combination E1="1101" E2="1102" E4="1104">Both</Combination>
    <Match ID="7" L="5" HasChild="true"><Match ID="8">Inner</Match></Match></WeaponPart>
    <WeaponPart Part="Center"/>)");
  const ResourceWeaponPart& rules = *ResourceWeaponPart::Get(ResourceWeaponPart::Part::Center);
  ASSERT_EQ(rules.combinations.size(), 2u);
  ASSERT_EQ(rules.matches.size(), 2u);
  // E4 is not among the requirements; the row has no E3.
  EXPECT_THAT(rules.combinations[0].requires_, ElementsAre(1101, 1102));
  EXPECT_THAT(rules.combinations[1].requires_, IsEmpty());
  EXPECT_EQ(rules.matches[0].level, 5);
  // A Match that holds further matches has no result of its own; the result sits in the child.
  EXPECT_EQ(rules.matches[0].result, "");
  EXPECT_EQ(rules.matches[0].child->matches.at(0).result, "Inner");
  EXPECT_EQ(rules.matches[1].target, -1);
  EXPECT_EQ(rules.matches[1].result, "Gun_Center");
  // The second, empty row for Center did not replace the first, and a part without a row gives
  // null.
  EXPECT_EQ(ResourceWeaponPart::Get(ResourceWeaponPart::Part::Top), nullptr);
}

}  // namespace
}  // namespace df
