/*
 * Converts the text that FindValueText finds for a key, and uses the fallback only when that
 * pointer is null, so a key with an empty text still goes through the conversion.
 */
#include "data/tables/DataValue.h"

#include "core/Utility.h"

namespace df {

int ValueReader::GetValueInt(std::string_view key, int fallback) const {
  const std::string* text = FindValueText(key);
  return text ? Utility::ToInt(*text) : fallback;
}

float ValueReader::GetValueFloat(std::string_view key, float fallback) const {
  const std::string* text = FindValueText(key);
  return text ? Utility::ToFloat(*text) : fallback;
}

std::string ValueReader::GetValueText(std::string_view key, std::string_view fallback) const {
  const std::string* text = FindValueText(key);
  // Both branches meet as a string_view, hence the explicit copy into a string.
  return std::string(text ? *text : fallback);
}

bool ValueReader::GetValueBool(std::string_view key, bool fallback) const {
  const std::string* text = FindValueText(key);
  return text ? Utility::ToBool(*text) : fallback;
}

}  // namespace df
