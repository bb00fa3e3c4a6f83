#pragma once

#include "data/tables/DataValue.h"
#include "data/tables/Table.h"

namespace df {

/// A row of Data/Achievements. GameManager tests the conditions and grants it.
class ResourceAchievement : public Table<ResourceAchievement> {
 public:
  enum class Type { Normal, Special };

  /// Written as `<Type Attribute="...">value</Type>`.
  struct Condition {
    std::string type;
    std::string value;
    TextMap attrs;
  };

  static const TableFormat kFormat;
  explicit ResourceAchievement(const RowElement& row);

  static std::vector<const ResourceAchievement*> GetAllByConditionType(std::string_view conditionType);
  static int Count();

  /// The first of that type; null when there is none.
  const Condition* GetCondition(std::string_view conditionType) const;
  bool HasCondition(std::string_view conditionType) const { return GetCondition(conditionType) != nullptr; }

  int id;
  std::string name;
  std::string desc;
  std::string sprite;
  Type type;
  std::vector<Condition> conditions;
  /// Its name and description are a secret until it is unlocked.
  bool hidden;
};

}  // namespace df
