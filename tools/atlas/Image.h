#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace df::atlas {

struct Pixel {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
};

/// A picture in memory with straight (not premultiplied) alpha, top row first.
class Image {
 public:
  Image(int width, int height) : _width(width), _height(height), _pixels(std::size_t(width) * height) {}

  int width() const { return _width; }
  int height() const { return _height; }
  Pixel& at(int x, int y) { return _pixels[std::size_t(y) * _width + x]; }
  const Pixel& at(int x, int y) const { return _pixels[std::size_t(y) * _width + x]; }

  /// Gives transparent pixels the colour of their visible neighbours, so that filtering mixes no black into
  /// edges.
  void BleedColour();
  /// Copies `source` to (left, top) and repeats its outermost pixels over `margin` more on every side.
  void PasteExtruded(const Image& source, int left, int top, int margin);
  void WritePng(const std::filesystem::path& file) const;

 private:
  int _width;
  int _height;
  std::vector<Pixel> _pixels;
};

}  // namespace df::atlas
