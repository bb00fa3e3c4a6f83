#pragma once

#include <array>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "online/database/Backend.h"

namespace df {

/// One field of a ranking record, with the type and bounds of what the game writes there.
struct FieldRule {
  enum class Type { Text, Number };
  static constexpr double kUnbounded = std::numeric_limits<double>::infinity();

  const char* name;
  Type type;
  /// Both inclusive. A text's length counts UTF-16 units, as the hosted database's rules count it.
  double least = 0;
  double most = kUnbounded;

  bool Admits(const Json& value) const;
};

/// The shortest clear time that is registered.
inline constexpr double kShortestClearTime = 60;
/// The registration field holds 16 characters, which may take two UTF-16 units each.
inline constexpr double kLongestNameUnits = 32;
/// Longer than any run, and short enough for the list to show its minutes.
inline constexpr double kLongestClearTime = 1e9;

/// Every field of a ranking record, in the order the game writes them. A record is shown only when it holds
/// each of them, admitted by its rule, and nothing else; the README's rules for the hosted database refuse
/// exactly the same records, so that nothing those rules let in is ever left out of the board.
inline constexpr std::array<FieldRule, 7> kRecordFields{{
    {"user_id", FieldRule::Type::Text, 36, 36},
    {"username", FieldRule::Type::Text, 1, kLongestNameUnits},
    {"score", FieldRule::Type::Number, kShortestClearTime, kLongestClearTime},
    {"timestamp", FieldRule::Type::Number, 1},
    {"version", FieldRule::Type::Text, 0, 32},
    {"platform", FieldRule::Type::Text, 0, 32},
    {"key", FieldRule::Type::Text, 32, 32},
}};

/// Null when the name is no field of a ranking record.
const FieldRule* FieldNamed(std::string_view name);

/// Why the game could not have written this record, or nothing when it could have.
std::optional<std::string> WhyNotWritten(const Record& record);

/// Reads a record's text, keeping only the fields of a ranking record and their plain values: what else it
/// holds is dropped as it is read, so that its memory follows those fields, however the text is padded. A
/// field that nests is kept empty, so that it still counts as one of another type. Throws an Error for text
/// that is not JSON or nests too deep.
Record ReadRecordText(std::string key, std::string_view text);

}  // namespace df
