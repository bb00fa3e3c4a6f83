/*
 * Converts between UTF-8 and code points with utf8proc, one character at a time.
 */
#include "engine/text/Utf8.h"

#include <utf8proc.h>

namespace df {

std::u32string ToCodePoints(std::string_view text) {
  std::u32string characters;
  while (!text.empty()) {
    utf8proc_int32_t character = 0;
    const auto length = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data()),
                                         std::ssize(text), &character);
    characters += length > 0 ? static_cast<char32_t>(character) : kReplacementCharacter;
    // A failed decode gives a length below 1; stepping over one byte keeps the loop moving and
    // lets decoding resume at the next.
    text.remove_prefix(length > 0 ? length : 1);
  }
  return characters;
}

std::string FromCodePoints(std::u32string_view characters) {
  std::string text;
  for (const char32_t character : characters) {
    utf8proc_uint8_t bytes[4];
    text.append(bytes, bytes + utf8proc_encode_char(static_cast<utf8proc_int32_t>(character), bytes));
  }
  return text;
}

}  // namespace df
