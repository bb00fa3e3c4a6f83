/*
 * Checks ranking records against the table kRecordFields, and reads them from text without keeping
 * what the table does not name. ReadRecordText notes in otherFields that it dropped something, and
 * WhyNotWritten later refuses the record for it, as the parsed value no longer shows it.
 */
#include "online/database/RecordFields.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/text/Utf8.h"

namespace df {
namespace {

// Code points above 0xffff take a surrogate pair: "a" and one emoji make 1 + 2 = 3 units.
double Utf16Length(const std::string& text) {
  double units = 0;
  for (const char32_t c : ToCodePoints(text)) units += c > 0xffff ? 2 : 1;
  return units;
}

}  // namespace

bool FieldRule::Admits(const Json& value) const {
  double measure = 0;
  if (type == Type::Text) {
    if (!value.is_string()) return false;
    measure = Utf16Length(value.get_ref<const std::string&>());
  } else {
    if (!value.is_number()) return false;
    measure = value.get<double>();
  }
  return measure >= least && measure <= most;
}

const FieldRule* FieldNamed(std::string_view name) {
  const auto found = std::ranges::find(kRecordFields, name,
                                       [](const FieldRule& rule) { return std::string_view(rule.name); });
  return found == kRecordFields.end() ? nullptr : &*found;
}

std::optional<std::string> WhyNotWritten(const Record& record) {
  if (!record.value.is_object()) return "it is not a record";
  for (const auto& rule : kRecordFields) {
    const auto found = record.value.find(rule.name);
    if (found == record.value.end()) return fmt::format("it has no {}", rule.name);
    if (!rule.Admits(*found)) return fmt::format("its {} is not one the game writes", rule.name);
  }
  // Each field of the table has been found by now, so a larger size means that there is another
  // one besides.
  if (record.otherFields || record.value.size() > kRecordFields.size())
    return "it holds fields that the game never writes";
  return std::nullopt;
}

Record ReadRecordText(std::string key, std::string_view text) {
  Record record{std::move(key)};
  bool inObject = false;
  record.value = ParseJson(text, "it", [&](int depth, Json::parse_event_t event, Json& parsed) {
    if (depth == 0) {
      if (event == Json::parse_event_t::object_start) inObject = true;
      return true;
    }
    // Depth 1 is the object's own members. What lies deeper is dropped, which leaves a nested
    // field as an empty object or array, and so are the elements when the whole text is an array.
    if (depth > 1 || !inObject) return false;
    if (event != Json::parse_event_t::key || FieldNamed(parsed.get_ref<const std::string&>())) return true;
    record.otherFields = true;
    return false;
  });
  return record;
}

}  // namespace df
