/*
 * Checks that names and ids kept as text in the content lead to something that exists. The first
 * test is driven by a table: each rule picks files by prefix and values by pattern, and gives the
 * lookup that a value must pass. The other tests cover what such a rule cannot express: markers on
 * maps, the completeness of items, and whether achievements can be met by what the maps and stages
 * offer. All but the one for items read the XML through VisitContent, so a failure can point at
 * the source.
 */
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>

#include "content/ContentFiles.h"
#include "core/Utility.h"
#include "core/assets/SimpleAssetDB.h"
#include "data/tables/AtlasSprite.h"
#include "data/tables/ResourceAchievement.h"
#include "data/tables/ResourceDialog.h"
#include "data/tables/ResourceEquipment.h"
#include "data/tables/ResourceStage.h"
#include "data/tables/ResourceUnit.h"
#include "engine/templates/Templates.h"
#include "support/Harness.h"

namespace df {
namespace {

// Loading checks the fields that hold an asset or a node. These tests are for the names and ids that are kept
// as text, and looked up only when the game gets to them.

using Lookup = bool (*)(const std::string& name);

// Text that is not a number counts as a missing row, so it is reported like any unknown id.
template <class Row>
bool IsRow(const std::string& id) {
  const auto number = Utility::TryParseInt(id);
  return number && Row::Get(*number);
}
bool IsTemplate(const std::string& name) {
  return Templates::Find(name);
}
// Tables give a map's bare name, while templates are listed by folder: "Lab" is looked up as
// "Maps/Lab".
bool IsMap(const std::string& name) {
  return IsTemplate("Maps/" + name);
}
bool IsCutscene(const std::string& name) {
  return IsTemplate("Cutscenes/" + name);
}
bool IsSound(const std::string& name) {
  return AudioClip::Find(name);
}
bool IsSprite(const std::string& name) {
  return SimpleAssetDB::GetSprite(name);
}
bool IsItemIcon(const std::string& name) {
  return AtlasSprite("EquipAtlas", name);
}
bool IsGunModule(const std::string& name) {
  return AtlasSprite("GunAtlas", name);
}
bool IsPortrait(const std::string& name) {
  return AtlasSprite("CharacterAtlas", name);
}
// An actor whose name is empty counts as missing.
bool IsActor(const std::string& id) {
  ResourceDialog::Load();
  return !ResourceDialog::GetActor(Utility::ToInt(id)).name.empty();
}

/// A value is called "Element" when it is a text and "Element@attribute" otherwise. An element that has a
/// kind, or whose parent has one, is called "Element:Kind".
struct Rule {
  // A prefix of the path, so one entry covers every file that begins with it.
  const char* files;
  // A regular expression that must match the whole call, not just a part of it.
  const char* values;
  Lookup exists;
};

// Every rule is applied on its own, so a value matched by two must pass both lookups, and a call
// matched by none goes unchecked. That is why the two patterns for a stage's cutscene exclude each
// other: "Cutscene:Dialog" holds the id of a dialog row, while "Cutscene" alone or with a kind
// that does not begin with "Dialog" names a cutscene template.
const Rule kRules[] = {
    {"Data/Units", R"(\w*(Prefab|Effect)(_?\d+)?)", IsTemplate},
    {"Data/Units", R"(\w*Sound(_?\d+)?)", IsSound},
    {"Data/Units", "(Add|Craft|Equip)Item", IsRow<ResourceEquipment>},
    {"Data/Units", "SpawnEnemy", IsRow<ResourceUnit>},
    {"Data/Units", "Default|Progress|StageClear", IsRow<ResourceDialog>},
    {"Data/Units", "Cutscene", IsCutscene},
    {"Data/Stages", "Map", IsMap},
    {"Data/Stages", "Cutscene:Dialog", IsRow<ResourceDialog>},
    {"Data/Stages", "Cutscene(:(?!Dialog).*)?", IsCutscene},
    {"Data/Equipments", R"(Image\d*)", IsItemIcon},
    {"Data/Equipments", "BonusArrow(:.*)?", IsTemplate},
    {"Data/Equipments", "Circle", IsSprite},
    {"Data/Instants", "Image", IsItemIcon},
    {"Data/WeaponParts", R"(Match@ID|Combination@E\d+)", IsRow<ResourceEquipment>},
    {"Data/WeaponParts", R"(\w+:(Front[AB]|Back|Top|Center|Bottom))", IsGunModule},
    {"Data/WeaponParts", R"(\w+:(Arrow|\w+Effect|Parabola\w+))", IsTemplate},
    {"Data/WeaponParts", R"(\w+:BulletUI)", IsSprite},
    {"Data/WeaponParts", R"(\w+:\w+Sound)", IsSound},
    {"Data/Dialogs", "Actor@Image", IsPortrait},
    {"Data/Dialogs", "Text@Actor2?", IsActor},
    {"Data/Dialogs", "Text@Sound|Script:Play(Fx|Music)", IsSound},
    {"Data/Dialogs", "Script:SpawnEnemy", IsRow<ResourceUnit>},
    {"Data/Dialogs", "Script:PlayCutscene", IsCutscene},
    {"Data/Achievements", "Sprite", IsSprite},
    {"Data/Achievements", "(Has|Upgrade|Equip)Equipment|GetInstant", IsRow<ResourceEquipment>},
    {"Data/Achievements", "(NoHit)?StageClear", IsRow<ResourceStage>},
    {"Templates/", R"(\w+@\w*[sS]ound)", IsSound},
    {"Templates/", "Arrow@targetEffect", IsTemplate},
    {"Cutscenes/", "Clip@FX", IsSound},
    {"Cutscenes/", "Clip@dialogID", IsRow<ResourceDialog>},
};

// The first kind found wins: the element's own Type, then its Action, then its parent's Part. A
// "Sprite" inside an element with Part="Top" is thus called "Sprite:Top", which the weapon part
// rules take for a gun module.
std::string CallText(const XmlElement& element, const XmlElement& parent) {
  for (const auto* kind :
       {element.FindAttribute("Type"), element.FindAttribute("Action"), parent.FindAttribute("Part")}) {
    if (kind) return element.name + ":" + kind->value;
  }
  return element.name;
}

/// The markers "<kind>:<id>" of every map.
void VisitMarkers(
    const std::function<void(const std::string& kind, const std::string& id, const XmlElement&)>& visit) {
  // An object named "EnemySpawn:101" is passed on as kind "EnemySpawn" and id "101". Only the
  // first colon splits the name, and objects without one are skipped.
  VisitContent("Maps/", [&](const XmlElement& element, const XmlElement&) {
    const auto name = element.Get<std::string>("name", "");
    const auto colon = name.find(':');
    if (element.name == "object" && colon != name.npos)
      visit(name.substr(0, colon), name.substr(colon + 1), element);
  });
}

TEST(ReferencesTest, EveryNameAndIdInTablesAndTemplatesExists) {
  Harness game;
  for (const Rule& rule : kRules) {
    const std::regex values(rule.values);
    const auto check = [&](const std::string& called, const std::string& value, const SourceLocation& where) {
      // An empty value names nothing and passes.
      if (value.empty() || !std::regex_match(called, values)) return;
      EXPECT_TRUE(rule.exists(value)) << where.ToString() << ": " << called << " names " << value;
    };
    VisitContent(rule.files, [&](const XmlElement& element, const XmlElement& parent) {
      // Only an element without children has its text taken as a value. Attributes are checked on
      // every element, and their calls use the bare element name, so a pattern with "@" must not
      // include a kind.
      if (element.children.empty()) check(CallText(element, parent), element.text, element.where);
      for (const auto& [name, value, where] : element.attributes)
        check(element.name + "@" + name, value, where);
    });
  }
}

TEST(ReferencesTest, EveryMarkerOfAMapNamesARow) {
  Harness game;
  const std::map<std::string, Lookup> lookups{{"EnemySpawn", IsRow<ResourceUnit>},
                                              {"NPCSpawn", IsRow<ResourceUnit>},
                                              {"ItemSpawn", IsRow<ResourceEquipment>},
                                              {"FromStage", IsRow<ResourceStage>}};
  VisitMarkers([&](const std::string& kind, const std::string& id, const XmlElement& marker) {
    // Markers of other kinds are not held to be ids of rows.
    if (!lookups.contains(kind)) return;
    EXPECT_TRUE(lookups.at(kind)(id)) << marker.where.ToString() << ": " << kind << " names " << id;
  });
}

TEST(ReferencesTest, EveryItemHasASlotAndAPriceForEachLevel) {
  Harness game;
  ResourceEquipment::Load();
  // Items used as instants are exempt from both the slot and the prices.
  for (const ResourceEquipment* item :
       ResourceEquipment::GetAll([](const auto& row) { return !row.instant; })) {
    EXPECT_NE(item->part, ResourceEquipment::Part::None) << item->id;
    for (int level = 1; level <= 9; ++level)
      EXPECT_TRUE(item->upgradeCost.contains(level)) << item->id << " at " << level;
  }
}

// An item can be found if a map has a marker for it, or if a unit placed on a map as an NPC has an
// AddItem for it at any depth. The maps must be read first, since the pass over the units needs
// the full set of placed ones: an AddItem of a unit that no map places does not count.
TEST(ReferencesTest, AchievementsAskOnlyForItemsOnTheMapsAndStagesWithAFight) {
  Harness game;
  std::set<std::string> placedUnits, foundItems;
  VisitMarkers([&](const std::string& kind, const std::string& id, const XmlElement&) {
    if (kind == "NPCSpawn") placedUnits.insert(id);
    if (kind == "ItemSpawn") foundItems.insert(id);
  });
  VisitContent("Data/Units", [&](const XmlElement& unit, const XmlElement&) {
    // The element's name is tested first, so that an ID is required of units only.
    if (unit.name != "Unit" || !placedUnits.contains(unit.Require("ID"))) return;
    VisitBelow(unit, [&](const XmlElement& result, const XmlElement&) {
      if (result.name == "AddItem") foundItems.insert(result.text);
    });
  });

  for (const ResourceAchievement* achievement : ResourceAchievement::GetAll()) {
    for (const auto& condition : achievement->conditions) {
      SCOPED_TRACE(fmt::format("achievement {}: {} {}", achievement->id, condition.type, condition.value));
      // Matches both "StageClear" and "NoHitStageClear", whose value is the id of a stage; any
      // other value is taken as the id of an item.
      if (condition.type.ends_with("StageClear")) {
        const ResourceStage* stage = ResourceStage::Get(Utility::ToInt(condition.value));
        EXPECT_TRUE(stage &&
                    (stage->type == ResourceStage::Type::Field || stage->type == ResourceStage::Type::Boss));
      } else if (!condition.value.empty()) {
        // Ids are compared as text here, so an achievement must write an id exactly as the marker
        // or AddItem does: "0101" would not match "101".
        EXPECT_TRUE(foundItems.contains(condition.value));
      }
    }
  }
}

}  // namespace
}  // namespace df
