#pragma once

#include "data/tables/DataValue.h"
#include "data/tables/PickupRow.h"
#include "data/tables/Table.h"

namespace df {

/// A row of Data/Abilities: like an equipment row, but without owned levels. Only Load reads this table.
class ResourceAbility final : public Table<ResourceAbility>, public PickupRow, public ValueReader {
 public:
  enum class Type { None, Normal, OnlyAngel, OnlyDemon };

  struct Condition {
    enum class Type { None, HasAbility, NoAbility, MinAltarIndex, OnlyAltarIndex, AngelOnly, BossOnly };
    Type type = Type::None;
    int value = 0;
  };

  using Value = DataValue<ResourceAbility>;

  static const TableFormat kFormat;
  explicit ResourceAbility(const RowElement& row);

  /// The description with the unlock text, in gold, on a line below it.
  std::string GetDesc() const;
  /// The value of the first condition of that type; -1 when there is none.
  int GetCondition(Condition::Type conditionType) const;
  bool IsAngelOnly() const { return GetCondition(Condition::Type::AngelOnly) > 0; }
  bool IsBossOnly() const { return GetCondition(Condition::Type::BossOnly) > 0; }

  Type type;
  OrderedMap<std::string, Value> values;
  std::vector<Condition> conditions;
  int level;
  int maxLevel;
  int levelType;

 private:
  std::string MakeDesc(const std::string& text) const;
  const std::string* FindValueText(std::string_view key) const override;
};

}  // namespace df
