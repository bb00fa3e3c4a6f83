#pragma once

#include "data/tables/DataValue.h"
#include "data/tables/ResourceEquipment.h"
#include "data/tables/Table.h"

namespace df {

/// A row of Data/YorxAbilities: one of the drone's abilities, with a set of values for each level.
class ResourceYorxAbility : public Table<ResourceYorxAbility> {
 public:
  enum class Category { None, Energy, Utility, Battle };

  using Condition = ResourceEquipment::Condition;
  using Value = DataValue<ResourceYorxAbility>;

  struct LevelInfo {
    int level = 0;
    OrderedMap<std::string, Value> values;
  };

  static const TableFormat kFormat;
  explicit ResourceYorxAbility(const RowElement& row);

  /// Level 0 without values when the row has no such level.
  LevelInfo GetLevel(int level) const;
  /// Empty when the row has no such level.
  std::string GetDesc(int level) const;

  int id;
  Category category;
  std::string name;
  std::string desc;
  std::string imageName;
  int reqLevel;
  OrderedMap<int, LevelInfo> levels;
  int maxLevel = 0;

 private:
  void ReadLevel(const RowElement& element);
};

}  // namespace df
