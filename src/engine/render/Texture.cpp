/*
 * Stores run-time pixels row by row in one array and raises the revision with each write or clear,
 * so that a reader can tell its copy is out of date.
 */
#include "engine/render/Texture.h"

#include "engine/base/Error.h"
#include "engine/render/Sprite.h"

namespace df {
namespace {

constexpr Pixel kBlank{255, 255, 255, 0};

}  // namespace

DynamicTexture::DynamicTexture(int width, int height)
    : _width(width), _height(height), _pixels(static_cast<std::size_t>(width) * height, kBlank) {}

void DynamicTexture::Write(int x, int y, int width, std::span<const Pixel> rows) {
  if (width <= 0) return;
  // An incomplete last row is dropped: 10 pixels at width 4 make 2 rows.
  const int height = static_cast<int>(rows.size()) / width;
  // The whole block is checked before anything is copied, so a misfit leaves pixels and revision
  // as they were.
  if (x < 0 || y < 0 || x + width > _width || y + height > _height) {
    throw Error("{}x{} pixels at ({}, {}) do not fit a texture of {}x{}", width, height, x, y, _width,
                _height);
  }
  for (int row = 0; row < height; ++row) {
    // In a texture 10 wide, the second row of a block at (3, 2) starts at (2 + 1) * 10 + 3 = 33.
    std::ranges::copy(rows.subspan(row * width, width), _pixels.begin() + (y + row) * _width + x);
  }
  ++_revision;
}

void DynamicTexture::Clear() {
  std::ranges::fill(_pixels, kBlank);
  ++_revision;
}

TextureRef::TextureRef(const Sprite* sprite) : page(sprite ? sprite->page : -1) {}

}  // namespace df
