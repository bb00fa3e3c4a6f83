/*
 * Reads achievement rows and finds them by the type of condition they hold. Condition types stay
 * plain text instead of an enum, so this code accepts whatever element names the data uses. Both
 * HasCondition and GetAllByConditionType rest on GetCondition.
 */
#include "data/tables/ResourceAchievement.h"

#include "data/tables/RowElement.h"

namespace df {

const TableFormat ResourceAchievement::kFormat{
    .className = "ResourceAchievement",
    .files = {"Achievements"},
    .rowElement = "Achievement",
    .noListText = "Achievements are null!",
    .loadedText = "Loaded {0} achievements.",
    .loadedBy = TableFormat::LoadedBy::GetAndGetAll,
};

ResourceAchievement::ResourceAchievement(const RowElement& row) {
  id = row.Attribute("ID", -1);
  type = row.Child("Type", Type::Normal);
  name = row.Child("Name");
  desc = row.Child("Desc");
  sprite = row.Child("Sprite");
  hidden = row.Child("Hidden", false);
  for (const auto& condition : row.ChildrenOfFirstBelow("Conditions")) {
    conditions.push_back({condition.name(), condition.text(), condition.attributes()});
  }
}

// The filter only asks whether a row has such a condition, so a row with two of them is listed
// once.
std::vector<const ResourceAchievement*> ResourceAchievement::GetAllByConditionType(
    std::string_view conditionType) {
  return GetAll([conditionType](const ResourceAchievement& row) { return row.HasCondition(conditionType); });
}

// Hidden achievements count too, since no filter is given.
int ResourceAchievement::Count() {
  return static_cast<int>(GetAll().size());
}

// The result points into this row's conditions and is valid only as long as they are.
const ResourceAchievement::Condition* ResourceAchievement::GetCondition(
    std::string_view conditionType) const {
  const auto found = std::ranges::find(conditions, conditionType, &Condition::type);
  return found == conditions.end() ? nullptr : &*found;
}

}  // namespace df
