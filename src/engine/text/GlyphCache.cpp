/*
 * Looks glyphs up by face, character and pixel size, and rasterises and packs the ones it has not
 * met. Find goes to Store on a miss; Store asks the open page for room and calls TurnPage when
 * there is none. Each hit or store stamps the page with a rising count, and TurnPage empties the
 * page with the lowest stamp.
 */
#include "engine/text/GlyphCache.h"

#include "engine/base/Service.h"

namespace df {
namespace {

constexpr int kPageSize = 1024;
/// Clear pixels around each glyph, so that filtering fades its edges and never reaches a neighbour.
constexpr int kMargin = 1;

std::uint64_t KeyOf(const Glyph& glyph, int pixelSize) {
  // The clamp in Find keeps pixelSize within 16 bits, so it cannot spill into the face.
  return std::uint64_t(glyph.face) << 48 | std::uint64_t(pixelSize) << 32 | glyph.character;
}

}  // namespace

GlyphCache::Entry GlyphCache::Find(const Glyph& glyph, int pixelSize) {
  pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
  const std::uint64_t key = KeyOf(glyph, pixelSize);
  auto found = _entries.find(key);
  if (found == _entries.end()) {
    const Entry stored = Store(Service<Fonts>().Rasterise(glyph, pixelSize));
    // Inserted only after Store has returned, because Store may turn the page and erase entries.
    found = _entries.emplace(key, stored).first;
  }
  const Entry& entry = found->second;
  if (entry.page >= 0) _pages[entry.page].lastUse = ++_uses;
  return entry;
}

bool GlyphCache::Page::Seek(glm::ivec2 size) {
  // A full row sends the cursor to the left edge, below the tallest glyph of that row.
  if (cursor.x + size.x > kPageSize) cursor = {0, cursor.y + std::exchange(rowHeight, 0)};
  return cursor.y + size.y <= kPageSize;
}

GlyphCache::Entry GlyphCache::Store(const GlyphPicture& picture) {
  if (picture.pixels.empty()) return {};
  const glm::ivec2 size = glm::ivec2(picture.width, picture.height) + 2 * kMargin;
  if (!_pages[_openPage].Seek(size)) TurnPage();

  Page& page = _pages[_openPage];
  if (!page.texture) page.texture = std::make_unique<DynamicTexture>(kPageSize, kPageSize);
  const glm::ivec2 corner = page.cursor;
  page.texture->Write(corner.x + kMargin, corner.y + kMargin, picture.width, picture.pixels);
  page.cursor.x += size.x;
  page.rowHeight = std::max(page.rowHeight, size.y);

  // With top 20, height 24 and the margin of 1, the quad starts at y = -5, below the baseline.
  const Vec2 lowerLeft(picture.left - kMargin, picture.top - picture.height - kMargin);
  return {_openPage,
          {lowerLeft, lowerLeft + Vec2(size)},
          {Vec2(corner) / float(kPageSize), Vec2(corner + size) / float(kPageSize)}};
}

void GlyphCache::TurnPage() {
  const auto stalest = std::ranges::min_element(_pages, {}, &Page::lastUse);
  _openPage = static_cast<int>(stalest - _pages.begin());
  if (stalest->texture) stalest->texture->Clear();
  stalest->cursor = {0, 0};
  stalest->rowHeight = 0;
  // Blank glyphs have page -1 and therefore stay.
  std::erase_if(_entries, [this](const auto& entry) { return entry.second.page == _openPage; });
}

}  // namespace df
