/*
 * Lowers UTF-8 text one code point at a time, so their number stays the same though the byte
 * length may change.
 */
#include "core/utility/Unicode.h"

#include <utf8proc.h>

namespace df::Utility {

std::string ToLower(std::string_view text) {
  auto characters = ToCodePoints(text);
  for (auto& character : characters) character = utf8proc_tolower(static_cast<utf8proc_int32_t>(character));
  return FromCodePoints(characters);
}

}  // namespace df::Utility
