/*
 * Turns a row into two rule lists, one judged by sets of equipped items and one by a single item's
 * level, where a rule with HasChild holds a nested rule set read by the same constructor.
 */
#include "data/tables/ResourceWeaponPart.h"

#include "data/tables/AtlasSprite.h"
#include "data/tables/RowElement.h"

namespace df {
namespace {

constexpr int kMaxRequiredItems = 10;

ResourceWeaponPart::Entry ReadEntry(const RowElement& rule) {
  if (!rule.Attribute("HasChild", false)) return {.result = rule.text()};
  return {.hasChild = true, .child = std::make_shared<ResourceWeaponPart>(rule)};
}

std::vector<int> ReadRequiredItems(const RowElement& rule) {
  std::vector<int> ids;
  // The numbering must have no gap: E1=4, E2=7 and E4=9 give 4 and 7, since the missing E3 ends
  // the list.
  for (int number = 1; number <= kMaxRequiredItems; ++number) {
    const int id = rule.Attribute(fmt::format("E{}", number), -1);
    if (id < 0) break;
    ids.push_back(id);
  }
  return ids;
}

}  // namespace

const TableFormat ResourceWeaponPart::kFormat{
    .className = "ResourceWeaponPart",
    .files = {"WeaponParts"},
    .rowElement = "WeaponPart",
    .noListText = "WeaponParts are null!",
    .loadedText = "Loaded {0} weaponParts.",
};

ResourceWeaponPart::ResourceWeaponPart(const RowElement& row) : part(row.Attribute("Part", Part::None)) {
  auto rules = row.children();
  std::erase_if(rules, [](const RowElement& rule) { return !rule.NamedAnyOf({"Combination", "Match"}); });
  // Appended after the filter, so the default comes last wherever the file has it. Being neither a
  // Match nor a Combination, it enters both lists below: without E attributes it requires nothing,
  // and without an ID its target is -1.
  if (const auto fallback = row.Find("Default")) rules.push_back(*fallback);

  for (const auto& rule : rules) {
    const Entry entry = ReadEntry(rule);
    if (rule.name() != "Match") combinations.push_back({entry, ReadRequiredItems(rule)});
    if (rule.name() != "Combination")
      matches.push_back({entry, rule.Attribute("ID", -1), rule.Attribute("L", 1)});
  }
}

const Sprite* ResourceWeaponPart::Entry::iconSprite() const {
  return AtlasSprite("GunAtlas", result);
}

}  // namespace df
