#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Object.h"

namespace df {

struct Sprite;

/// One pixel, with straight alpha.
struct Pixel {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;

  /// The grey that looks equally bright.
  Pixel Gray() const {
    const auto level = static_cast<std::uint8_t>((77 * r + 151 * g + 28 * b) / 256);
    return {level, level, level, a};
  }
  bool operator==(const Pixel&) const = default;
};

/// A picture filled in at run time, such as a page of glyphs. It needs no window: what has changed is
/// uploaded when it is next drawn. Rows run downwards.
class DynamicTexture : public Object {
 public:
  /// It starts as transparent white, so that filtering leaves no dark rim around what is written.
  DynamicTexture(int width, int height);

  int width() const { return _width; }
  int height() const { return _height; }
  std::span<const Pixel> pixels() const { return _pixels; }
  /// Grows with every change.
  int revision() const { return _revision; }

  /// Copies rows of `width` pixels to the place whose top left corner is (x, y). They must fit.
  void Write(int x, int y, int width, std::span<const Pixel> rows);
  void Clear();

 private:
  int _width, _height;
  int _revision = 0;
  std::vector<Pixel> _pixels;
};

/// What a mesh is painted with: an atlas page, a dynamic texture, or by default plain white.
struct TextureRef {
  TextureRef() = default;
  TextureRef(const Sprite* sprite);
  TextureRef(const DynamicTexture& texture) : dynamic(&texture) {}

  bool operator==(const TextureRef& other) const {
    return page == other.page && dynamic.id() == other.dynamic.id();
  }

  /// An index into Sprites::pages(), or -1.
  int page = -1;
  Handle<const DynamicTexture> dynamic;
};

}  // namespace df
