/*
 * Parses text strictly into numbers and booleans: the whole trimmed text must fit, or the result
 * is empty.
 */
#include "core/utility/Conversions.h"

#include <cctype>
#include <charconv>

namespace df::Utility {
namespace {

template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
  text = Trim(text);
  // `from_chars` accepts no leading plus, so one is removed here. "+-5" keeps its plus and
  // therefore fails.
  if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  Number number{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // Rejects values out of range, trailing text such as "12px", and the "inf" and "nan" that
  // `from_chars` would accept for floats.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(number)) return std::nullopt;
  return number;
}

bool IsWord(std::string_view text, std::string_view lowerCaseWord) {
  return std::ranges::equal(Trim(text), lowerCaseWord, {}, [](unsigned char c) { return std::tolower(c); });
}

}  // namespace

std::optional<int> TryParseInt(std::string_view text) {
  return ParseNumber<int>(text);
}

std::optional<std::int64_t> TryParseLong(std::string_view text) {
  return ParseNumber<std::int64_t>(text);
}

std::optional<float> TryParseFloat(std::string_view text) {
  if (text.find(',') == std::string_view::npos) return ParseNumber<float>(text);
  // Group separators belong to the whole part only.
  if (Trim(text).starts_with(',') || text.rfind(',') > text.find_first_of(".eE")) return std::nullopt;
  std::string ungrouped(text);
  // "1,234.5" becomes 1234.5, while "1.5,0" was refused above. The size of the groups is not
  // checked, so "1,2,3" gives 123.
  std::erase(ungrouped, ',');
  return ParseNumber<float>(ungrouped);
}

std::optional<bool> TryParseBool(std::string_view text) {
  if (IsWord(text, "true")) return true;
  if (IsWord(text, "false")) return false;
  return std::nullopt;
}

}  // namespace df::Utility
