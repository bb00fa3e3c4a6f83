#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/text/Fonts.h"

namespace df {

/// A glyph in its place.
struct PlacedGlyph {
  Glyph glyph;
  float size = 0;
  bool italic = false;
  std::optional<Color> color;
  /// Its start on the baseline, from the lower left corner of the box.
  Vec2 pen;

  float width() const { return glyph.advance * size; }
};

/// A text set in lines. It is the same at any window size.
struct TextLayout {
  /// Spaces included, line breaks not.
  std::vector<PlacedGlyph> glyphs;
  /// The widest line and the height of all. An empty text is one line high.
  Vec2 size;
  int lineCount = 0;

  /// An axis on which `box` has no extent sets no limit. `align` runs from (0, 0) for the lower left to (1,
  /// 1).
  static TextLayout Of(std::string_view text, const TextStyle& style, Vec2 box, Vec2 align = {0, 1});
};

}  // namespace df
