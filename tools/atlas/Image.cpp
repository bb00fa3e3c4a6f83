/*
 * Works on pixels in memory before they become a texture page: spreads colour into transparent
 * pixels, copies a sprite with its edge repeated, and writes the result as a PNG through libpng's
 * simplified interface.
 */
#include "Image.h"

#include <png.h>
#include <algorithm>
#include <stdexcept>

namespace df::atlas {

void Image::BleedColour() {
  for (int y = 0; y < _height; ++y) {
    for (int x = 0; x < _width; ++x) {
      if (at(x, y).a > 0) continue;
      // Neighbours count by their alpha: red 200 at alpha 255 and red 100 at alpha 85 give 59500 /
      // 340 = 175. The result keeps alpha 0, so it weighs nothing for later pixels and colour
      // spreads by one pixel per call.
      int r = 0, g = 0, b = 0, weight = 0;
      for (int nearY = std::max(y - 1, 0); nearY <= std::min(y + 1, _height - 1); ++nearY) {
        for (int nearX = std::max(x - 1, 0); nearX <= std::min(x + 1, _width - 1); ++nearX) {
          const Pixel& near = at(nearX, nearY);
          r += near.r * near.a;
          g += near.g * near.a;
          b += near.b * near.a;
          weight += near.a;
        }
      }
      if (weight > 0)
        at(x, y) = {std::uint8_t(r / weight), std::uint8_t(g / weight), std::uint8_t(b / weight), 0};
    }
  }
}

void Image::PasteExtruded(const Image& source, int left, int top, int margin) {
  // Clamping maps the positions outside the source to its nearest edge pixel. The target needs
  // room for the margin on all sides, since at checks no bounds.
  for (int y = -margin; y < source._height + margin; ++y) {
    for (int x = -margin; x < source._width + margin; ++x) {
      at(left + x, top + y) =
          source.at(std::clamp(x, 0, source._width - 1), std::clamp(y, 0, source._height - 1));
    }
  }
}

void Image::WritePng(const std::filesystem::path& file) const {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = _width;
  png.height = _height;
  png.format = PNG_FORMAT_RGBA;
  png.flags = PNG_IMAGE_FLAG_FAST;
  // The row stride of 0 tells libpng that the rows follow each other without gaps.
  if (!png_image_write_to_file(&png, file.c_str(), 0, _pixels.data(), 0, nullptr)) {
    throw std::runtime_error(file.string() + ": " + png.message);
  }
}

}  // namespace df::atlas
