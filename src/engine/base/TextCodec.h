#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Enum.h"
#include "engine/base/Math.h"

namespace df {

/// How a value is written in content files. Specialise it to make a type usable as a field:
/// `static T Parse(std::string_view)` throws an Error saying what was expected, and the optional
/// `static std::string Format(const T&)` is its inverse.
template <class T>
struct TextCodec;

template <class T>
concept Parsable = requires(std::string_view text) {
  TextCodec<T>::Parse(text);
};

template <Parsable T>
T FromText(std::string_view text) {
  return TextCodec<T>::Parse(text);
}

template <class T>
concept Plain = std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, std::int64_t> ||
    std::is_same_v<T, float> || std::is_same_v<T, double> || std::is_same_v<T, std::string> ||
    std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> || std::is_same_v<T, Color>;

/// Vec2 is "x y" or one number for both; Vec3 is "x y z" or "x y"; Color is "#rgb", "#rrggbb", "#rrggbbaa"
/// or three or four numbers.
template <Plain T>
struct TextCodec<T> {
  static T Parse(std::string_view text);
  static std::string Format(const T& value);
};

[[noreturn]] void ThrowUnknownName(std::string_view text, std::span<const std::string_view> names);

template <Enumeration E>
struct TextCodec<E> {
  static E Parse(std::string_view text) {
    if (const auto value = EnumFromName<E>(text)) return *value;
    ThrowUnknownName(text, enum_detail::kNames<E>);
  }
  static std::string Format(E value) { return std::string(EnumName(value)); }
};

std::string_view Trim(std::string_view text);

/// The trimmed pieces between any of the `separators`, without the empty ones. They point into `text`.
std::vector<std::string_view> Split(std::string_view text, std::string_view separators);

/// Numbers separated by white space.
std::vector<float> ParseNumbers(std::string_view text);

}  // namespace df
