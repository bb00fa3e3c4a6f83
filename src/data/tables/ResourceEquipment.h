#pragma once

#include <optional>
#include <span>

#include "data/tables/DataValue.h"
#include "data/tables/PickupRow.h"
#include "data/tables/Table.h"

namespace df {

struct Sprite;

/// A row of Data/Equipments or Data/Instants: something the player can own or pick up. Buffs make rows in
/// code too.
///
/// What it does at an owned level `lv` is its combined value map: its own values, plus the one level-effect
/// list that `lv` has reached, plus the upgrade value of exactly `lv`. `name`, `desc` and `story` are
/// string-table keys.
class ResourceEquipment : public Table<ResourceEquipment>, public PickupRow {
 public:
  /// The family whose set effects it counts towards.
  enum class Type { None, Engineer, Scientist, Agent, Prototype, Hidden };
  enum class EquipType { Item, Set, Hidden, Yorx };
  /// The slot of the weapon that it takes.
  enum class Part { None, FrontA, FrontB, Back, Top, Bottom };
  /// Its rarity.
  enum class Level { Normal, Rare, Unique, Legend };
  enum class Attribute { Normal, Ice, Fire, Corrosion, Virus, Energy };

  /// A condition for being picked at random.
  struct Condition {
    enum class Type { None, HasEquipment, NoEquipment, MinAltarIndex, OnlyAltarIndex, AngelOnly, BossOnly };
    Type type = Type::None;
    int value = 0;
  };

  using Value = DataValue<ResourceEquipment>;
  using ValueMap = OrderedMap<std::string, Value>;

  static const TableFormat kFormat;
  ResourceEquipment() = default;
  explicit ResourceEquipment(const RowElement& row);

  ValueMap GetCombinedValueMap(int lv) const;

  // These read one key of the combined map without building the rest. The fallback is for an absent key; a
  // text that does not convert gives 0 or false.
  bool HasValue(int lv, std::string_view key) const { return FindValue(lv, key).has_value(); }
  Value GetValue(int lv, std::string_view key) const { return FindValue(lv, key).value_or(Value{}); }
  int GetValueInt(int lv, std::string_view key, int fallback = 0) const;
  float GetValueFloat(int lv, std::string_view key, float fallback = 0) const;
  std::string GetValueText(int lv, std::string_view key, std::string_view fallback = {}) const;
  bool GetValueBool(int lv, std::string_view key, bool fallback = false) const;

  /// The description in the player's language, filled in for that level.
  std::string GetDesc(int lv) const;
  /// Fills every "{Key}" and "{Key:Attribute}" of `text` from the combined map.
  std::string MakeDesc(std::string text, int lv) const;
  /// Null when the row has no picture for that level.
  const Sprite* GetIconSprite(int lv) const;
  /// The value of the first condition of that type; -1 when there is none.
  int GetCondition(Condition::Type conditionType) const;
  bool IsBossOnly() const { return GetCondition(Condition::Type::BossOnly) > 0; }

  Type type = Type::None;
  EquipType equipType = EquipType::Item;
  Part part = Part::None;
  Attribute attribute = Attribute::Normal;
  std::string droneSays;
  std::string imageLevel5;
  std::string imageLevel10;
  ValueMap values;
  std::vector<Condition> conditions;
  Level level = Level::Normal;
  /// The key that `upgradeValue` adds to.
  std::string upgradeTarget;
  OrderedMap<int, float> upgradeValue;
  /// The energy it takes to get from each level to the next.
  OrderedMap<int, int> upgradeCost;
  std::string levelDesc1;
  std::string levelDesc5;
  std::string levelDesc10;
  std::vector<Value> levelEffect1;
  std::vector<Value> levelEffect5;
  std::vector<Value> levelEffect10;
  int craftCost = 0;
  /// The level that crafting gives it.
  int defaultLevel = 0;

 private:
  void ReadFreeFormChild(const RowElement& child);
  std::vector<Value> ReadLevelEffect(const RowElement& row, std::string_view list) const;
  std::span<const Value> LevelEffectAt(int lv) const;
  std::optional<Value> UpgradeAt(int lv) const;
  std::optional<Value> FindValue(int lv, std::string_view key) const;
};

}  // namespace df
