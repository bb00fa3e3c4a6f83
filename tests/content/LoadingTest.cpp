/*
 * Loads the tables, scenes and templates of the game through the same calls that the game's code
 * offers, and compares the outcome with the raw XML. The XML serves twice: as the count of rows
 * that a table should hold, and as the record of which templates are used inside others. A
 * template that does not load alone is accepted only if that record names it.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "content/ContentFiles.h"
#include "data/tables/ResourceAbility.h"
#include "data/tables/ResourceAchievement.h"
#include "data/tables/ResourceDialog.h"
#include "data/tables/ResourceEquipment.h"
#include "data/tables/ResourceEvent.h"
#include "data/tables/ResourceItem.h"
#include "data/tables/ResourceStage.h"
#include "data/tables/ResourceUnit.h"
#include "data/tables/ResourceWeaponPart.h"
#include "data/tables/ResourceYorxAbility.h"
#include "engine/templates/Templates.h"
#include "support/Harness.h"

namespace df {
namespace {

// Counts the row elements in the table's files, then loads the table and expects as many rows. If
// 40 are written and two share an id, a table with one row per id holds 39 and the test fails.
template <class Row>
void ExpectEveryRowLoaded() {
  std::size_t written = 0;
  for (const std::string_view file : Row::kFormat.files) {
    VisitContent(fmt::format("Data/{}.xml", file), [&](const XmlElement& element, const XmlElement&) {
      written += element.name == Row::kFormat.rowElement;
    });
  }
  Guarded(Row::kFormat.className, Row::Load);
  EXPECT_EQ(Row::GetAll().size(), written) << Row::kFormat.className << ": is an id given twice?";
}

/// Adds the templates that `element` extends or nests, at any depth.
void CollectUsed(const XmlElement& element, const std::map<std::string, XmlElement>& sources,
                 std::set<std::string>& used) {
  for (const char* attribute : {"template", "extends"}) {
    const XmlAttribute* name = element.FindAttribute(attribute);
    // Each name is followed only the first time it is inserted, which also ends the recursion when
    // templates refer to each other in a circle.
    if (name && sources.contains(name->value) && used.insert(name->value).second) {
      CollectUsed(sources.at(name->value), sources, used);
    }
  }
  for (const XmlElement& child : element.children) CollectUsed(child, sources, used);
}

TEST(LoadingTest, EveryRowOfEveryTableLoads) {
  Harness game;
  ExpectEveryRowLoaded<ResourceAbility>();
  ExpectEveryRowLoaded<ResourceAchievement>();
  ExpectEveryRowLoaded<ResourceDialog>();
  ExpectEveryRowLoaded<ResourceEquipment>();
  ExpectEveryRowLoaded<ResourceEvent>();
  ExpectEveryRowLoaded<ResourceItem>();
  ExpectEveryRowLoaded<ResourceStage>();
  ExpectEveryRowLoaded<ResourceUnit>();
  ExpectEveryRowLoaded<ResourceWeaponPart>();
  ExpectEveryRowLoaded<ResourceYorxAbility>();
}

TEST(LoadingTest, EverySceneLoadsAndRuns) {
  for (const std::filesystem::path file : Content::List("Scenes", ".xml")) {
    SCOPED_TRACE(file);
    // A new harness for each scene keeps the state of one out of the next.
    Harness game;
    game.LoadScene(file.stem());
    game.Run(0.5f);
  }
}

// Maps and cutscenes are templates too.
TEST(LoadingTest, EveryTemplateLoadsAloneOrInsideOneThatDoes) {
  Harness game;
  std::map<std::string, XmlElement> sources;
  VisitContent("Templates/", [&](const XmlElement& element, const XmlElement&) {
    if (element.name == "Template") sources.emplace(element.Require("name"), element);
  });

  std::set<std::string> nested;
  for (const char* folder : {"Scenes", "Cutscenes"}) {
    for (const auto& file : Content::List(folder, ".xml"))
      CollectUsed(XmlElement::Load(file), sources, nested);
  }
  // Faults are judged only after the loop, because the template that nests a failing one may come
  // later in the list.
  std::map<std::string, std::string> faults;
  for (const std::string& name : Templates::AllNames()) {
    try {
      Templates::Require(name);
      // Only a template that loaded adds what it uses, so one that fails cannot excuse the
      // templates inside it.
      if (sources.contains(name)) CollectUsed(sources.at(name), sources, nested);
    } catch (const Error& error) {
      faults[name] = error.what();
    }
  }
  for (const auto& [name, fault] : faults) EXPECT_TRUE(nested.contains(name)) << fault;
}

}  // namespace
}  // namespace df
