#include "engine/text/TextLayout.h"

#include <span>

#include "engine/base/Service.h"
#include "engine/text/Markup.h"

namespace df {
namespace {

// As fractions of the size. They are the same for every face, and centre capitals and syllables in their
// line.
constexpr float kLineHeight = 1.2f;
constexpr float kAscent = 0.95f;

/// Lets a text fit the box that was measured from it, whatever the rounding.
constexpr float kSlack = 0.01f;
constexpr int kShrinkAttempts = 7;

bool IsSpace(const PlacedGlyph& placed) {
  return placed.glyph.character == U' ';
}

struct Line {
  std::vector<PlacedGlyph> glyphs;
  /// The largest size in it.
  float size = 0;

  /// Spaces at the end take no room.
  float Width() const {
    float pen = 0, width = 0;
    for (const PlacedGlyph& placed : glyphs) {
      pen += placed.width();
      if (!IsSpace(placed)) width = pen;
    }
    return width;
  }
};

/// Breaks one text into lines and places them in a box.
class Typesetter {
 public:
  Typesetter(std::string_view text, const TextStyle& style, Vec2 box)
      : _style(style), _characters(ReadMarkup(text, style)), _box(box) {
    for (const int axis : {0, 1}) {
      _room[axis] = box[axis] > 0 ? box[axis] + kSlack : std::numeric_limits<float>::infinity();
    }
  }

  TextLayout Set(Vec2 align) {
    Break(1);
    if (_style.minSize > 0 && _style.minSize < _style.size && !Fits()) Shrink();
    if (_style.overflow == Overflow::Ellipsis) Clip();
    return Place(align);
  }

 private:
  void Break(float scale) {
    _lines.clear();
    std::vector<PlacedGlyph> paragraph;
    for (const StyledCharacter& styled : _characters) {
      if (styled.character == U'\n') {
        AddParagraph(std::exchange(paragraph, {}), styled.size * scale);
      } else {
        const Glyph glyph = Service<Fonts>().Find(_style.font, styled.bold, styled.character);
        paragraph.push_back({glyph, styled.size * scale, styled.italic, styled.color, {}});
      }
    }
    AddParagraph(paragraph, _style.size * scale);
  }

  void AddParagraph(std::span<const PlacedGlyph> glyphs, float sizeIfEmpty) {
    if (glyphs.empty()) _lines.push_back({{}, sizeIfEmpty});
    while (!glyphs.empty()) {
      const auto line = glyphs.first(_style.wrap ? CountForLine(glyphs) : glyphs.size());
      _lines.push_back({{line.begin(), line.end()}, std::ranges::max(line, {}, &PlacedGlyph::size).size});
      glyphs = glyphs.subspan(line.size());
    }
  }

  /// Whole words with the spaces after them; a word wider than the box is split. Never none.
  std::size_t CountForLine(std::span<const PlacedGlyph> glyphs) const {
    std::size_t wordStart = 0;
    float pen = 0;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
      pen += glyphs[i].width();
      if (i == 0 || IsSpace(glyphs[i])) continue;
      if (IsSpace(glyphs[i - 1])) wordStart = i;
      if (pen > _room.x) return wordStart > 0 ? wordStart : i;
    }
    return glyphs.size();
  }

  float StepAfter(const Line& line) const { return line.size * kLineHeight * _style.lineSpacing; }

  Vec2 Extent() const {
    Vec2 extent(0);
    for (const Line& line : _lines) {
      extent.x = std::max(extent.x, line.Width());
      extent.y += &line == &_lines.back() ? line.size * kLineHeight : StepAfter(line);
    }
    return extent;
  }

  bool Fits() const {
    const Vec2 extent = Extent();
    return extent.x <= _room.x && extent.y <= _room.y;
  }

  void Shrink() {
    float fitting = _style.minSize / _style.size, tooLarge = 1;
    for (int attempt = 0; attempt < kShrinkAttempts; ++attempt) {
      const float scale = (fitting + tooLarge) / 2;
      Break(scale);
      (Fits() ? fitting : tooLarge) = scale;
    }
    Break(fitting);
  }

  /// The first line stays however low the box is.
  void Clip() {
    std::size_t kept = 1;
    for (float top = StepAfter(_lines[0]); kept < _lines.size(); top += StepAfter(_lines[kept++])) {
      if (top + _lines[kept].size * kLineHeight > _room.y) break;
    }
    const bool dropsLines = kept < _lines.size();
    _lines.resize(kept);
    for (Line& line : _lines) {
      if (line.Width() > _room.x || (dropsLines && &line == &_lines.back())) EndWithEllipsis(line);
    }
  }

  void EndWithEllipsis(Line& line) const {
    PlacedGlyph dot = line.glyphs.empty() ? PlacedGlyph{{}, line.size, false, {}, {}} : line.glyphs.back();
    // The fonts' own ellipsis floats at the middle of the line.
    dot.glyph = Service<Fonts>().Find(_style.font, _style.bold, U'.');
    constexpr int kDots = 3;

    std::size_t kept = 0;
    float pen = kDots * dot.width();
    for (std::size_t i = 0; i < line.glyphs.size(); ++i) {
      pen += line.glyphs[i].width();
      if (pen > _room.x) break;
      if (!IsSpace(line.glyphs[i])) kept = i + 1;
    }
    line.glyphs.resize(kept);
    line.glyphs.insert(line.glyphs.end(), kDots, dot);
  }

  TextLayout Place(Vec2 align) const {
    TextLayout layout{{}, Extent(), static_cast<int>(_lines.size())};
    float top = layout.size.y + (_box.y - layout.size.y) * align.y;
    for (const Line& line : _lines) {
      Vec2 pen((_box.x - line.Width()) * align.x, top - line.size * kAscent);
      for (const PlacedGlyph& placed : line.glyphs) {
        layout.glyphs.emplace_back(placed).pen = pen;
        pen.x += placed.width();
      }
      top -= StepAfter(line);
    }
    return layout;
  }

  const TextStyle& _style;
  std::vector<StyledCharacter> _characters;
  Vec2 _box, _room;
  /// Never empty once Break has run.
  std::vector<Line> _lines;
};

}  // namespace

TextLayout TextLayout::Of(std::string_view text, const TextStyle& style, Vec2 box, Vec2 align) {
  return Typesetter(text, style, box).Set(align);
}

}  // namespace df
