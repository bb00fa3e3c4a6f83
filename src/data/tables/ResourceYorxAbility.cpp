/*
 * Reads a drone ability with its values for each level, and fills the description from the values
 * of the level asked for.
 */
#include "data/tables/ResourceYorxAbility.h"

#include "data/tables/RowElement.h"
#include "data/tables/RowText.h"

namespace df {

const TableFormat ResourceYorxAbility::kFormat{
    .className = "ResourceYorxAbility",
    .files = {"YorxAbilities"},
    .rowElement = "YorxAbility",
    .noListText = "YorxAbilities are null!",
    .loadedText = "Loaded {0} yorx abilities.",
};

ResourceYorxAbility::ResourceYorxAbility(const RowElement& row) {
  id = row.Attribute("ID", -1);
  category = row.Child("Category", Category::None);
  name = row.Child("Name");
  desc = row.Child("Desc");
  imageName = row.Child("Image");
  reqLevel = row.Child("ReqLevel", -1);
  // Without a Levels element there are no levels and maxLevel stays 0. Otherwise maxLevel comes
  // from the attribute, not from the number of levels read.
  if (const auto list = row.FindBelow("Levels")) {
    maxLevel = list->Attribute("MaxLevel", 1);
    for (const auto& level : list->children()) ReadLevel(level);
  }
}

void ResourceYorxAbility::ReadLevel(const RowElement& element) {
  LevelInfo info{.level = element.Attribute("L", 1)};
  for (const auto& child : element.children()) {
    // Each value points back to this row, so the row has to stay at the address where it was
    // constructed while its values are in use.
    child.AddTo(info.values, child.name(),
                {.key = child.name(), .value = child.text(), .parent = this, .attrs = child.attributes()});
  }
  // An element without L counts as level 1, so a second one like it is a repeated key and a
  // ContentError.
  element.AddTo(levels, info.level, info);
}

ResourceYorxAbility::LevelInfo ResourceYorxAbility::GetLevel(int level) const {
  const LevelInfo* info = levels.Find(level);
  return info ? *info : LevelInfo{};
}

std::string ResourceYorxAbility::GetDesc(int level) const {
  const LevelInfo* info = levels.Find(level);
  return info ? RowText::Describe(desc, info->values) : "";
}

}  // namespace df
