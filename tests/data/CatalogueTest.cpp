/*
 * Overlays the game's tables with small XML texts and checks how the catalogues load, order, look
 * up and reject their rows. Give supplies the content of a table, and the catalogue reads it at
 * its first lookup or when Load is called, depending on the table. A relaunch drops what was
 * loaded, which lets one test load many versions of the same table.
 */
#include "TableTest.h"
#include "data/tables/ResourceAbility.h"
#include "data/tables/ResourceAchievement.h"
#include "data/tables/ResourceDialog.h"
#include "data/tables/ResourceEvent.h"
#include "data/tables/ResourceItem.h"
#include "data/tables/ResourceStage.h"
#include "data/tables/ResourceUnit.h"
#include "data/tables/ResourceWeaponPart.h"
#include "data/tables/ResourceYorxAbility.h"

namespace df {
namespace {

using namespace testing;
using CatalogueTest = TableTest;

TEST_F(CatalogueTest, TheShippedTablesLoad) {
  for (const auto load :
       {ResourceUnit::Load, ResourceStage::Load, ResourceEquipment::Load, ResourceDialog::Load,
        ResourceEvent::Load, ResourceItem::Load, ResourceAchievement::Load, ResourceAbility::Load,
        ResourceYorxAbility::Load, ResourceWeaponPart::Load}) {
    EXPECT_NO_THROW(load());
  }
  // Loading without an exception is not enough; the shipped tables must not cause a logged
  // complaint either.
  EXPECT_EQ(complaints, "");
}

TEST_F(CatalogueTest, RowsKeepFileOrderAndTheFirstOfAnIdWins) {
  Give("Equipments",
       R"(<Equipment ID="7"><Name>first</Name></Equipment> <Group><Equipment ID="3"/></Group>)");
  // Both files feed one catalogue, this one after Equipments. Its row 7 therefore loses to the
  // earlier one, and its row 5 comes last. Row 3 shows that rows inside a group are found too.
  Give("Instants",
       R"(<Equipment ID="7"><Name>second</Name></Equipment> <Equipment ID="5"><Atk>1</Atk></Equipment>)");
  EXPECT_EQ(ResourceEquipment::Get(7)->name, "first");
  EXPECT_EQ(ResourceEquipment::Get(4), nullptr);
  const auto id = [](int value) { return Field(&ResourceEquipment::id, value); };
  EXPECT_THAT(ResourceEquipment::GetAll(), ElementsAre(id(7), id(3), id(5)));
  EXPECT_THAT(ResourceEquipment::GetAll([](const auto& row) { return row.id < 6; }),
              ElementsAre(id(3), id(5)));
  // A value points back to its row. The pointer must match the row as the catalogue stores it, so
  // moving rows after they are parsed would leave it dangling.
  EXPECT_EQ(ResourceEquipment::Get(5)->GetValue(0, "Atk").parent, ResourceEquipment::Get(5));
}

TEST_F(CatalogueTest, EachTableLoadsAtItsOwnMoment) {
  Give("Units", R"(<Unit ID="1"/>)");
  Give("Items", R"(<Item ID="1"/>)");
  Give("Achievements", R"(<Achievement ID="1"/>)");
  // Listing units does not load them, while looking one up does. Achievements load when counted,
  // and items wait for an explicit Load.
  EXPECT_THAT(ResourceUnit::GetAll(), IsEmpty());
  EXPECT_NE(ResourceUnit::Get(1), nullptr);
  EXPECT_EQ(ResourceAchievement::Count(), 1);
  EXPECT_EQ(ResourceItem::Get(1), nullptr);
  ResourceItem::Load();
  EXPECT_NE(ResourceItem::Get(1), nullptr);
}

TEST_F(CatalogueTest, ALoadErrorNamesFileLineRowAndExpectation) {
  // Besides wrong types there is a number too large for an int and two kinds of repeated key. A
  // Prefab without an id gets the key -1, so a second one clashes with the first.
  const std::pair<const char*, const char*> cases[] = {
      {"<Speed>fast</Speed>", "Speed: expected a number"},
      {"<Hp/>", "Hp: expected a whole number"},
      {"<Hp>99999999999</Hp>", "Hp: expected a whole number"},
      {"<Movable>1</Movable>", "Movable: expected true or false"},
      {"<SkillAtk ID='x'/>", "ID: expected a whole number"},
      {"<Sight>1</Sight><Sight>2</Sight>", "<Sight> repeats the key Sight"},
      {"<Prefab>A</Prefab><Prefab>B</Prefab>", "<Prefab> repeats the key -1"},
  };
  for (const auto& [fault, expectation] : cases) {
    // The fault stands on the third line, inside row 2. Asking for the sound row 1 still throws,
    // because one bad row fails the whole table.
    Give("Units", fmt::format("<Unit ID='1'/>\n<Unit ID='2'>\n{}\n</Unit>", fault));
    EXPECT_THAT([] { ResourceUnit::Get(1); },
                ThrowsMessage<Error>(AllOf(StartsWith("Data/Units.xml:3: "), HasSubstr(expectation),
                                           HasSubstr("<Unit ID=\"2\">"))));
  }
  // A failed load leaves nothing behind: the next lookup reads the new text, and row 1 of the
  // rejected one does not appear.
  Give("Units", "<Unit ID='2'/>");
  EXPECT_NE(ResourceUnit::Get(2), nullptr);
  EXPECT_EQ(ResourceUnit::Get(1), nullptr);
}

TEST_F(CatalogueTest, ATruncatedOrFlippedTableLoadsOrSaysWhereItIsBroken) {
  const std::string sound = R"(<Rows><Equipment ID="1"><Name>총</Name><Cost>5</Cost><UV2>1.5</UV2>
    <Condition><BossOnly>1</BossOnly></Condition><LevelEffect1><Atk Penalty="true">2</Atk></LevelEffect1></Equipment></Rows>)";
  // Tells whether the text loads, and checks on the way that an error starts with file and line.
  // Another type of exception is not caught and fails the test. Instants is emptied so that only
  // this text can be at fault.
  const auto loads = [this](const std::string& text) {
    Relaunch();
    Give("Instants", "");
    Content::Overlay("Data/Equipments.xml", text);
    try {
      ResourceEquipment::Load();
      return true;
    } catch (const Error& error) {
      EXPECT_THAT(error.what(), ContainsRegex("^Data/Equipments.xml:[0-9]+: "));
      return false;
    }
  };
  ASSERT_TRUE(loads(sound));
  for (std::size_t at = 0; at < sound.size(); ++at) {
    // Every shorter piece must fail, down to the empty text and up to the one that lacks just its
    // last bracket.
    EXPECT_FALSE(loads(sound.substr(0, at))) << at;
    std::string flipped = sound;
    // Flips one bit of each byte, a different one from byte to byte: byte 10 has bit 2 flipped.
    // Some results are still valid, such as a changed name, so whether it loads is not checked,
    // only the form of an error.
    flipped[at] ^= static_cast<char>(1 << at % 8);
    loads(flipped);
  }
}

}  // namespace
}  // namespace df
