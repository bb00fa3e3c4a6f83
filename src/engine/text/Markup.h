#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"
#include "engine/text/TextStyle.h"

namespace df {

/// One of <b>, <i>, <size=30> and <color=#f80> (3, 6 or 8 digits), or the tag that closes it.
struct Tag {
  enum class Kind { b, i, size, color };

  Kind kind = Kind::b;
  bool closes = false;
  /// In characters, with the brackets.
  std::size_t length = 0;
  float size = 0;
  Color color;

  /// The tag that `text` begins with, if it is a well-formed one.
  static std::optional<Tag> At(std::u32string_view text);
};

/// A character with the look that the tags around it give it.
struct StyledCharacter {
  char32_t character;
  float size;
  bool bold, italic;
  /// None takes the colour of the whole text.
  std::optional<Color> color;
};

/// A tag that is never closed holds to the end, a closing tag without an opening one is dropped, and anything
/// else in angle brackets is ordinary text.
std::vector<StyledCharacter> ReadMarkup(std::string_view text, const TextStyle& style);

}  // namespace df
