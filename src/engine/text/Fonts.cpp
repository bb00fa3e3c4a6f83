#include "engine/text/Fonts.h"

#include <SDL_ttf.h>

#include <optional>
#include <unordered_map>

#include "engine/base/Service.h"
#include "engine/window/Sdl.h"

namespace df {
namespace {

constexpr std::string_view kFolder = "/usr/share/fonts/truetype";

struct FaceSource {
  const char* file;
  /// How much wider its strokes are made, as a fraction of the size. The packaged weights are too light for a
  /// game.
  float thickening = 0;
};

/// Regular and bold of each Font, then of the two fallback families.
constexpr FaceSource kFaces[] = {
    {"nanum/NanumSquareRoundB"},   {"nanum/NanumSquareRoundB", 0.036f},  //
    {"nanum/NanumSquareB", 0.03f}, {"nanum/NanumSquareB", 0.048f},       //
    {"nanum/NanumGothicCoding"},   {"nanum/NanumGothicCodingBold"},      //
    {"nanum/NanumBarunGothic"},    {"nanum/NanumBarunGothicBold"},       //
    {"dejavu/DejaVuSans"},         {"dejavu/DejaVuSans-Bold"},
};
constexpr int kKoreanFallback = 3;
/// For accented letters, which the Korean faces lack.
constexpr int kLatinFallback = 4;
constexpr char32_t kLastLatin = U'\u024F';

constexpr char32_t kMissingMark = U'□';
/// Measures come in whole pixels, so they are taken at a size where that does not matter.
constexpr int kMeasuringSize = 1000;

struct FontCloser {
  void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};
using FontPtr = std::unique_ptr<TTF_Font, FontCloser>;

struct Measures {
  int left = 0, right = 0, bottom = 0, top = 0, advance = 0;
};

Measures Measure(TTF_Font* font, char32_t character) {
  Measures m;
  TTF_GlyphMetrics32(font, character, &m.left, &m.right, &m.bottom, &m.top, &m.advance);
  return m;
}

int FaceIndex(int family, bool bold) {
  return 2 * family + (bold ? 1 : 0);
}

/// Cuts the inked part out of a surface on which the pen stood at (penX, penY).
GlyphPicture Crop(const SDL_Surface& surface, int penX, int penY) {
  const auto alphaAt = [&](int x, int y) {
    const auto* row = static_cast<const std::uint32_t*>(surface.pixels) + y * surface.pitch / 4;
    return static_cast<std::uint8_t>(row[x] >> 24);
  };
  glm::ivec2 from{surface.w, surface.h}, to{0, 0};
  for (int y = 0; y < surface.h; ++y) {
    for (int x = 0; x < surface.w; ++x) {
      if (alphaAt(x, y) == 0) continue;
      from = glm::min(from, {x, y});
      to = glm::max(to, {x + 1, y + 1});
    }
  }
  if (to.x == 0) return {};

  GlyphPicture picture{to.x - from.x, to.y - from.y, from.x - penX, penY - from.y, {}};
  for (int y = from.y; y < to.y; ++y) {
    for (int x = from.x; x < to.x; ++x) picture.pixels.push_back({255, 255, 255, alphaAt(x, y)});
  }
  return picture;
}

/// Drags the ink along `step` (one pixel right or down), by `share` of that step at most.
GlyphPicture Smear(const GlyphPicture& source, glm::ivec2 step, float share) {
  const auto alphaAt = [&](int x, int y) -> float {
    return x >= 0 && x < source.width && y >= 0 && y < source.height ? source.pixels[y * source.width + x].a
                                                                     : 0;
  };
  GlyphPicture smeared{source.width + step.x, source.height + step.y, source.left, source.top, {}};
  for (int y = 0; y < smeared.height; ++y) {
    for (int x = 0; x < smeared.width; ++x) {
      const float own = alphaAt(x, y);
      const float alpha = std::max(own, Lerp(own, alphaAt(x - step.x, y - step.y), share));
      smeared.pixels.push_back({255, 255, 255, static_cast<std::uint8_t>(alpha)});
    }
  }
  return smeared;
}

/// Korean syllables stack their horizontal strokes closely, so those grow only half as much.
GlyphPicture Thicken(GlyphPicture picture, float pixels) {
  if (picture.pixels.empty()) return picture;
  for (int done = 0; done < pixels; ++done) picture = Smear(picture, {1, 0}, pixels - done);
  for (int done = 0; done < pixels / 2; ++done) picture = Smear(picture, {0, 1}, pixels / 2 - done);
  return picture;
}

}  // namespace

/// One font file, opened when it is first needed. One that cannot be opened has no characters.
class Fonts::Face {
 public:
  explicit Face(FaceSource source) : _source(source) {}

  /// Nothing for a character that the face lacks.
  std::optional<float> Advance(char32_t character) {
    const auto [entry, isNew] = _advances.try_emplace(character);
    if (isNew && Open() && TTF_GlyphIsProvided32(_ruler.get(), character)) {
      // Some faces list every Korean syllable and leave the rare ones blank.
      const Measures measures = Measure(_ruler.get(), character);
      const bool isSpace = character == U' ' || character == U'\u00A0' || character == U'\u3000';
      if (isSpace || measures.top > measures.bottom) {
        entry->second = float(measures.advance) / kMeasuringSize + _source.thickening / 2;
      }
    }
    return entry->second;
  }

  GlyphPicture Rasterise(char32_t character, int pixelSize) {
    if (!Open()) return {};
    if (std::exchange(_pixelSize, pixelSize) != pixelSize) TTF_SetFontSize(_brush.get(), pixelSize);
    const SdlPtr<SDL_Surface> surface(
        TTF_RenderGlyph32_Blended(_brush.get(), character, {255, 255, 255, 255}));
    if (!surface) return {};
    const Measures measures = Measure(_brush.get(), character);
    const GlyphPicture picture =
        Crop(*surface, std::max(0, -measures.left), std::max(TTF_FontAscent(_brush.get()), measures.top));
    return Thicken(picture, _source.thickening * static_cast<float>(pixelSize));
  }

 private:
  bool Open() {
    if (!std::exchange(_tried, true)) {
      Guarded("font", [this] {
        _ruler = Load(TTF_HINTING_NONE);
        _brush = Load(TTF_HINTING_LIGHT);
      });
    }
    return _brush != nullptr;
  }

  FontPtr Load(int hinting) const {
    const std::string path = fmt::format("{}/{}.ttf", kFolder, _source.file);
    FontPtr font(TTF_OpenFont(path.c_str(), kMeasuringSize));
    if (!font) throw Error("cannot open {}: {}", path, TTF_GetError());
    TTF_SetFontHinting(font.get(), hinting);
    return font;
  }

  FaceSource _source;
  bool _tried = false;
  /// One keeps its size and measures; the other is resized to draw.
  FontPtr _ruler, _brush;
  int _pixelSize = kMeasuringSize;
  std::unordered_map<char32_t, std::optional<float>> _advances;
};

Fonts::Fonts() {
  if (TTF_Init() != 0) throw Error("cannot read fonts: {}", TTF_GetError());
  for (const FaceSource& source : kFaces) _faces.push_back(std::make_unique<Face>(source));
}

Fonts::~Fonts() {
  _faces.clear();
  TTF_Quit();
}

bool Fonts::HasGlyph(char32_t character) {
  return character == kMissingMark ||
         Service<Fonts>().Find(Font::Body, false, character).character == character;
}

Glyph Fonts::Find(Font font, bool bold, char32_t character) {
  for (const char32_t wanted : {character, kMissingMark}) {
    for (const int family :
         {static_cast<int>(font), wanted <= kLastLatin ? kLatinFallback : kKoreanFallback}) {
      const int face = FaceIndex(family, bold);
      if (const auto advance = _faces[face]->Advance(wanted)) return {face, wanted, *advance};
    }
  }
  return {};
}

GlyphPicture Fonts::Rasterise(const Glyph& glyph, int pixelSize) {
  return _faces.at(glyph.face)->Rasterise(glyph.character, pixelSize);
}

}  // namespace df
