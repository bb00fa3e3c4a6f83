#pragma once

#include <memory>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/text/TextStyle.h"

namespace df {

/// One character of one font file.
struct Glyph {
  int face = 0;
  char32_t character = 0;
  /// How far it moves the pen, as a fraction of the text's size.
  float advance = 0;
};

/// A glyph's picture: white, with its coverage as alpha. A blank one has no pixels.
struct GlyphPicture {
  int width = 0, height = 0;
  /// From the pen on the baseline to the top left corner; `top` counts upwards.
  int left = 0, top = 0;
  std::vector<Pixel> pixels;
};

/// The service that reads the font files. It needs no window, and its measures do not depend on one.
class Fonts {
 public:
  Fonts();
  ~Fonts();

  /// Whether some typeface can show the character.
  static bool HasGlyph(char32_t character);

  /// From the font itself or else from a fallback; an empty box for a character that none has.
  Glyph Find(Font font, bool bold, char32_t character);
  GlyphPicture Rasterise(const Glyph& glyph, int pixelSize);

 private:
  class Face;
  std::vector<std::unique_ptr<Face>> _faces;
};

}  // namespace df
