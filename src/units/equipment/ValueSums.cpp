/*
 * Caches totals and single values per key for a list of items. Follow rebuilds the whole table
 * when the ids, levels, order or number of items differ from its last call, and Find only reads
 * what that call left.
 */
#include "units/equipment/ValueSums.h"

#include "core/utility/Conversions.h"

namespace df {

void ValueSums::Follow(std::span<BaseEquipment* const> items) {
  const auto unchanged = [](const Source& source, const BaseEquipment* item) {
    return source.item == item->objectId() && source.level == item->level;
  };
  if (std::ranges::equal(_sources, items, unchanged)) return;

  _sources.clear();
  _byKey.clear();
  for (const BaseEquipment* item : items) {
    _sources.push_back({item->objectId(), item->level});
    for (const auto& [key, value] : item->GetValues()) {
      // A key met for the first time starts at zero here.
      Sum& sum = _byKey[key];
      sum.whole += Utility::ToInt(value.value);
      sum.real += Utility::ToFloat(value.value);
      sum.values.push_back(value);
    }
  }
}

const ValueSums::Sum& ValueSums::Find(std::string_view key) const {
  const auto found = _byKey.find(key);
  return found == _byKey.end() ? _none : found->second;
}

}  // namespace df
