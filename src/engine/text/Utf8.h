#pragma once

#include <string>
#include <string_view>

namespace df {

/// Stands in for what cannot be decoded.
inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

/// Each byte that is not valid UTF-8 becomes the replacement character.
std::u32string ToCodePoints(std::string_view text);
std::string FromCodePoints(std::u32string_view characters);

inline bool IsControl(char32_t character) {
  return character < U' ' || character == U'\x7f';
}

}  // namespace df
