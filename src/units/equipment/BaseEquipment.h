#pragma once

#include <initializer_list>
#include <memory>
#include <optional>

#include "data/tables/ResourceEquipment.h"
#include "engine/base/Object.h"

namespace df {

class ResourceYorxAbility;

/// One owned item, or the source of a buff's numbers: an equipment row at a level.
class BaseEquipment : public Object, public ValueReader, public std::enable_shared_from_this<BaseEquipment> {
 public:
  using Value = ResourceEquipment::Value;
  using ValueMap = ResourceEquipment::ValueMap;

  BaseEquipment() = default;
  BaseEquipment(int id, int level);
  /// An item of no table, for a buff made in code: `FromValues({{"BuffTime", "3"}, {"DefPer", "80"}})`.
  static std::shared_ptr<BaseEquipment> FromValues(std::initializer_list<TextMap::Entry> values);

  /// Valid until the level changes.
  virtual const ValueMap& GetValues() const;
  /// The empty Value when the item lacks the key.
  Value GetValue(std::string_view key) const;
  bool HasValueStartWith(std::string_view keyword) const;
  std::vector<Value> GetAllValuesStartWith(std::string_view keyword) const;
  void SetLevel(int newLevel) { level = newLevel; }

  int id = 0;
  /// Null when no row has that id.
  const ResourceEquipment* resEquipment = nullptr;
  ResourceEquipment::Type type = ResourceEquipment::Type::None;
  ResourceEquipment::EquipType equipType = ResourceEquipment::EquipType::Item;
  /// 0 until it is crafted.
  int level = 0;

 protected:
  mutable ValueMap _values;
  /// The level that `_values` was built for.
  mutable std::optional<int> _valuesLevel;

 private:
  const std::string* FindValueText(std::string_view key) const override;

  std::unique_ptr<ResourceEquipment> _ownRow;
};

/// An item whose values are those of one level of a drone ability.
class YorxAbility final : public BaseEquipment {
 public:
  YorxAbility(int id, int level);

  const ValueMap& GetValues() const override;

  const ResourceYorxAbility* resYorxAbility;
};

}  // namespace df
