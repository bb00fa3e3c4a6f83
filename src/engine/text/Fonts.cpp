#include "engine/text/Fonts.h"

#include <SDL_ttf.h>

#include <array>
#include <optional>
#include <unordered_map>

#include "engine/base/Service.h"
#include "engine/window/Sdl.h"

namespace df {
namespace {

constexpr std::string_view kFolder = "/usr/share/fonts/truetype/nanum";

/// Regular and bold of each Font, and last of the family that has the most characters.
constexpr std::array kFiles{"NanumSquareRoundR", "NanumSquareRoundB",     "NanumSquareB",     "NanumSquareB",
                            "NanumGothicCoding", "NanumGothicCodingBold", "NanumBarunGothic", "NanumBarunGothicBold"};
constexpr int kFallbackFamily = 3;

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

int FaceIndex(int family, bool bold) { return 2 * family + (bold ? 1 : 0); }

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

}  // namespace

/// One font file, opened when it is first needed. One that cannot be opened has no characters.
class Fonts::Face {
 public:
  explicit Face(const char* file) : _file(file) {}

  /// Nothing for a character that the face lacks.
  std::optional<float> Advance(char32_t character) {
    const auto [entry, isNew] = _advances.try_emplace(character);
    if (isNew && Open() && TTF_GlyphIsProvided32(_ruler.get(), character)) {
      // Some faces list every Korean syllable and leave the rare ones blank.
      const Measures measures = Measure(_ruler.get(), character);
      const bool isSpace = character == U' ' || character == U'\u00A0' || character == U'\u3000';
      if (isSpace || measures.top > measures.bottom) entry->second = float(measures.advance) / kMeasuringSize;
    }
    return entry->second;
  }

  GlyphPicture Rasterise(char32_t character, int pixelSize) {
    if (!Open()) return {};
    if (std::exchange(_pixelSize, pixelSize) != pixelSize) TTF_SetFontSize(_brush.get(), pixelSize);
    const SdlPtr<SDL_Surface> surface(TTF_RenderGlyph32_Blended(_brush.get(), character, {255, 255, 255, 255}));
    if (!surface) return {};
    const Measures measures = Measure(_brush.get(), character);
    return Crop(*surface, std::max(0, -measures.left), std::max(TTF_FontAscent(_brush.get()), measures.top));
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
    const std::string path = fmt::format("{}/{}.ttf", kFolder, _file);
    FontPtr font(TTF_OpenFont(path.c_str(), kMeasuringSize));
    if (!font) throw Error("cannot open {}: {}", path, TTF_GetError());
    TTF_SetFontHinting(font.get(), hinting);
    return font;
  }

  const char* _file;
  bool _tried = false;
  /// One keeps its size and measures; the other is resized to draw.
  FontPtr _ruler, _brush;
  int _pixelSize = kMeasuringSize;
  std::unordered_map<char32_t, std::optional<float>> _advances;
};

Fonts::Fonts() {
  if (TTF_Init() != 0) throw Error("cannot read fonts: {}", TTF_GetError());
  for (const char* file : kFiles) _faces.push_back(std::make_unique<Face>(file));
}

Fonts::~Fonts() {
  _faces.clear();
  TTF_Quit();
}

bool Fonts::HasGlyph(char32_t character) {
  return character == kMissingMark || Service<Fonts>().Find(Font::Body, false, character).character == character;
}

Glyph Fonts::Find(Font font, bool bold, char32_t character) {
  for (const char32_t wanted : {character, kMissingMark}) {
    for (const int family : {static_cast<int>(font), kFallbackFamily, static_cast<int>(Font::Mono)}) {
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
