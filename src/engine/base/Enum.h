#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

// Names of enumerators, taken from the compiler so that no table can fall out of step.
// Works for `enum class` values from -1 to 62. A trailing underscore is not part of a name.
namespace df {
namespace enum_detail {

inline constexpr int kFirst = -1;
inline constexpr int kCount = 64;

template <auto Value>
constexpr auto Spelling() {
  std::string_view text = __PRETTY_FUNCTION__;  // "... [with auto Value = df::Side::Left]"
  text.remove_suffix(1);
  text.remove_prefix(text.find_last_of(":) ") + 1);
  if (text.front() == '-' || (text.front() >= '0' && text.front() <= '9')) return std::string_view();
  if (text.back() == '_') text.remove_suffix(1);
  return text;
}

template <class E>
inline constexpr auto kNames = []<int... Index>(std::integer_sequence<int, Index...>) {
  return std::array{Spelling<static_cast<E>(Index + kFirst)>()...};
}
(std::make_integer_sequence<int, kCount>());

}  // namespace enum_detail

template <class E>
concept Enumeration = std::is_enum_v<E>;

/// Empty for a value without a name.
template <Enumeration E>
constexpr std::string_view EnumName(E value) {
  const int index = static_cast<int>(value) - enum_detail::kFirst;
  return index >= 0 && index < enum_detail::kCount ? enum_detail::kNames<E>[index] : std::string_view();
}

/// The value with exactly this name.
template <Enumeration E>
constexpr std::optional<E> EnumFromName(std::string_view name) {
  for (int index = 0; index < enum_detail::kCount && !name.empty(); ++index) {
    if (enum_detail::kNames<E>[index] == name) return static_cast<E>(index + enum_detail::kFirst);
  }
  return std::nullopt;
}

}  // namespace df
