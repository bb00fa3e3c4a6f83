#pragma once

#include <string>
#include <string_view>

#include "data/OrderedMap.h"

namespace df {

using TextMap = OrderedMap<std::string, std::string>;

/// One free-form value of a row, written as `<Key Attribute="...">value</Key>`. An absent one has an empty
/// key.
template <class Row>
struct DataValue {
  std::string key;
  std::string value;
  bool penalty = false;
  /// Null for a value made in code.
  const Row* parent = nullptr;
  TextMap attrs;

  /// One of its attributes.
  std::string GetValue(std::string_view attribute, std::string_view fallback = {}) const {
    const std::string* found = attrs.Find(attribute);
    return std::string(found ? *found : fallback);
  }
};

/// A row's free-form values, read by key. The fallback is for an absent key; a text that does not convert
/// gives 0 or false.
class ValueReader {
 public:
  bool HasValue(std::string_view key) const { return FindValueText(key) != nullptr; }
  int GetValueInt(std::string_view key, int fallback = 0) const;
  float GetValueFloat(std::string_view key, float fallback = 0) const;
  std::string GetValueText(std::string_view key, std::string_view fallback = {}) const;
  bool GetValueBool(std::string_view key, bool fallback = false) const;

 protected:
  ~ValueReader() = default;
  virtual const std::string* FindValueText(std::string_view key) const = 0;
};

}  // namespace df
