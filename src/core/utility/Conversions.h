#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/base/TextCodec.h"

// Texts to values. Numbers use "." and may be grouped with "," whatever the machine's locale; white space
// around a value is ignored. Safe on any thread.
namespace df::Utility {

std::optional<int> TryParseInt(std::string_view text);
std::optional<std::int64_t> TryParseLong(std::string_view text);
std::optional<float> TryParseFloat(std::string_view text);
/// "True" or "False" in any letter case.
std::optional<bool> TryParseBool(std::string_view text);

inline int ToInt(std::string_view text) {
  return TryParseInt(text).value_or(0);
}
inline float ToFloat(std::string_view text) {
  return TryParseFloat(text).value_or(0);
}
inline bool ToBool(std::string_view text) {
  return TryParseBool(text).value_or(false);
}

/// An exact name, a number, or names separated by commas, which combine as bits.
template <Enumeration T>
T ToEnum(std::string_view text, T fallback) {
  if (const auto number = TryParseInt(text)) return static_cast<T>(*number);
  const auto names = Split(text, ",");
  int bits = 0;
  for (const auto name : names) {
    const auto value = EnumFromName<T>(name);
    if (!value) return fallback;
    bits |= static_cast<int>(*value);
  }
  return names.empty() ? fallback : static_cast<T>(bits);
}

inline bool IsNullOrEmtpty(std::string_view text) {
  return text.empty();
}

}  // namespace df::Utility
