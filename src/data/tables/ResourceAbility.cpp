/*
 * Builds one ability row and answers questions about it. The PickupRow base reads the shared
 * fields first, then the constructor adds type, levels, conditions and free-form values. Those
 * values serve the ValueReader getters through FindValueText, and the descriptions through
 * MakeDesc.
 */
#include "data/tables/ResourceAbility.h"

#include "data/tables/RowElement.h"
#include "data/tables/RowText.h"

namespace df {

const TableFormat ResourceAbility::kFormat{
    .className = "ResourceAbility",
    .files = {"Abilities"},
    .rowElement = "Ability",
    .noListText = "Abilities are null!",
    .loadedText = "Loaded {0} abilities.",
    .loadedBy = TableFormat::LoadedBy::LoadOnly,
};

ResourceAbility::ResourceAbility(const RowElement& row) : PickupRow(row) {
  type = EnumFromName<Type>(row.Child("Type")).value_or(Type::None);
  level = row.Child("Level", 1);
  maxLevel = row.Child("MaxLevel", 1);
  levelType = row.Child("LevelType", 1);
  // The element's name is the condition's type and its content the value.
  for (const auto& condition : row.ChildrenOfFirstBelow("Condition")) {
    conditions.push_back({Utility::ToEnum(condition.name(), Condition::Type::None), condition.integer()});
  }
  for (const auto& child : FreeFormChildren(row)) child.AddTo(values, child.name(), child.ToValue(this));
}

std::string ResourceAbility::GetDesc() const {
  std::string description = MakeDesc(desc);
  if (unlockDesc.empty()) return description;
  std::string unlock = "<color=#ffd800>" + MakeDesc(unlockDesc) + "</color>";
  RowText::Replace(unlock, "[g]", "<color=#ffffff64>");
  RowText::Replace(unlock, "[/g]", "</color>");
  // The line break is added only between two texts, so an unlock text on its own starts at the
  // top.
  return description.empty() ? unlock : description + "\n" + unlock;
}

std::string ResourceAbility::MakeDesc(const std::string& text) const {
  return RowText::Describe(text, values);
}

// A missing condition gives -1, which IsAngelOnly and IsBossOnly treat like a stored 0, since they
// ask for more than 0.
int ResourceAbility::GetCondition(Condition::Type conditionType) const {
  const auto found = std::ranges::find(conditions, conditionType, &Condition::type);
  return found == conditions.end() ? -1 : found->value;
}

// The pointer leads into this row's own map, so it must not outlive the row.
const std::string* ResourceAbility::FindValueText(std::string_view key) const {
  const Value* found = values.Find(key);
  return found ? &found->value : nullptr;
}

}  // namespace df
