/*
 * Serves an item's values at its current level, whether they come from a table row, a row built in
 * code or a drone ability. The lookups all go through the virtual GetValues, so YorxAbility
 * replaces the source without touching them. The map is cached and rebuilt on the first read after
 * the level has changed.
 */
#include "units/equipment/BaseEquipment.h"

#include "data/tables/ResourceYorxAbility.h"

namespace df {

BaseEquipment::BaseEquipment(int id, int level)
    : id(id), resEquipment(ResourceEquipment::Get(id)), level(level) {}

std::shared_ptr<BaseEquipment> BaseEquipment::FromValues(std::initializer_list<TextMap::Entry> values) {
  auto item = std::make_shared<BaseEquipment>();
  // The item owns this row and resEquipment merely points at it, so both live equally long. The id
  // and level stay 0.
  item->_ownRow = std::make_unique<ResourceEquipment>();
  for (const auto& [key, text] : values) item->_ownRow->values.Add(key, {.key = key, .value = text});
  item->resEquipment = item->_ownRow.get();
  return item;
}

const BaseEquipment::ValueMap& BaseEquipment::GetValues() const {
  // _valuesLevel starts empty, so level 0 is built on first use as well. Without a row the map
  // stays empty.
  if (resEquipment && _valuesLevel != level) {
    _values = resEquipment->GetCombinedValueMap(level);
    _valuesLevel = level;
  }
  return _values;
}

BaseEquipment::Value BaseEquipment::GetValue(std::string_view key) const {
  const Value* found = GetValues().Find(key);
  return found ? *found : Value{};
}

bool BaseEquipment::HasValueStartWith(std::string_view keyword) const {
  return !GetAllValuesStartWith(keyword).empty();
}

std::vector<BaseEquipment::Value> BaseEquipment::GetAllValuesStartWith(std::string_view keyword) const {
  std::vector<Value> matching;
  for (const auto& [key, value] : GetValues()) {
    if (key.starts_with(keyword)) matching.push_back(value);
  }
  return matching;
}

const std::string* BaseEquipment::FindValueText(std::string_view key) const {
  const Value* found = GetValues().Find(key);
  return found ? &found->value : nullptr;
}

YorxAbility::YorxAbility(int id, int level)
    : BaseEquipment(id, level), resYorxAbility(ResourceYorxAbility::Get(id)) {
  equipType = ResourceEquipment::EquipType::Yorx;
}

const BaseEquipment::ValueMap& YorxAbility::GetValues() const {
  if (resYorxAbility && _valuesLevel != level) {
    // Emptied first, so that keys of the former level do not linger.
    _values = {};
    for (const auto& [key, value] : resYorxAbility->GetLevel(level).values) {
      _values.Add(key, {.key = key, .value = value.value, .attrs = value.attrs});
    }
    _valuesLevel = level;
  }
  return _values;
}

}  // namespace df
