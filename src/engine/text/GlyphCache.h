#pragma once

#include <array>
#include <unordered_map>

#include "engine/text/Fonts.h"

namespace df {

/// The service that keeps rasterised glyphs on a few textures. When all are full, the one that has gone
/// unused the longest is emptied, so what it hands out is good for the picture being drawn and no longer.
class GlyphCache {
 public:
  static constexpr int kMaxPixelSize = 256;
  static constexpr int kPageCount = 4;

  /// Where a glyph is kept.
  struct Entry {
    /// -1 for a blank glyph.
    int page = -1;
    /// In pixels from the pen, y up.
    Bounds area;
    Bounds uv;
  };

  Entry Find(const Glyph& glyph, int pixelSize);
  const DynamicTexture& texture(int page) const { return *_pages.at(page).texture; }

 private:
  /// A texture that is filled row by row.
  struct Page {
    std::unique_ptr<DynamicTexture> texture;
    glm::ivec2 cursor{0, 0};
    int rowHeight = 0;
    std::uint64_t lastUse = 0;

    /// Moves the cursor to where there is room; false when there is none.
    bool Seek(glm::ivec2 size);
  };

  Entry Store(const GlyphPicture& picture);
  void TurnPage();

  std::array<Page, kPageCount> _pages;
  int _openPage = 0;
  std::uint64_t _uses = 0;
  std::unordered_map<std::uint64_t, Entry> _entries;
};

}  // namespace df
