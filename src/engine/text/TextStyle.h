#pragma once

namespace df {

/// A family of typefaces. Each has a bold weight, and all cover Korean and Latin.
enum class Font { Body, Heading, Mono };

/// What becomes of a text that is too large for its box.
enum class Overflow { Visible, Ellipsis };

/// How a text is set. Sizes are the height of the em square, in the units of the text's box.
struct TextStyle {
  Font font = Font::Body;
  float size = 24;
  bool bold = false;
  bool italic = false;
  /// Off shows tags as they are written; use that for anything a player has typed.
  bool richText = true;
  /// Breaks lines between words. A box without width never wraps.
  bool wrap = true;
  /// A multiple of the usual distance between lines.
  float lineSpacing = 1;
  /// Above 0, a text that does not fit its box shrinks, down to this size.
  float minSize = 0;
  Overflow overflow = Overflow::Visible;

  bool operator==(const TextStyle&) const = default;
};

}  // namespace df
