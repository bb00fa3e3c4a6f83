#pragma once

#include <span>
#include <unordered_map>

#include "units/equipment/BaseEquipment.h"

namespace df {

/// The values of a list of items, gathered by key. It notices by itself when the items or their levels have
/// changed, so nobody has to remember to tell it.
class ValueSums {
 public:
  struct Sum {
    int whole = 0;
    float real = 0;
    /// One for each item that holds the key, in the items' order.
    std::vector<BaseEquipment::Value> values;
  };

  void Follow(std::span<BaseEquipment* const> items);
  /// Valid until the next Follow.
  const Sum& Find(std::string_view key) const;

 private:
  struct Source {
    ObjectId item;
    int level;
  };
  struct KeyHash : std::hash<std::string_view> {
    using is_transparent = void;
  };

  std::vector<Source> _sources;
  std::unordered_map<std::string, Sum, KeyHash, std::equal_to<>> _byKey;
  Sum _none;
};

}  // namespace df
