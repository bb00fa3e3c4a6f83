#include "engine/ui/Text.h"

#include <array>

#include "engine/base/Service.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Fields.h"
#include "engine/text/GlyphCache.h"

namespace df {
namespace {

constexpr float kItalicSlant = 0.2f;
/// Larger glyphs come in steps and are scaled down a little, so that a zooming title does not flood the
/// cache.
constexpr int kLargestExactSize = 96;
constexpr int kLargeSizeStep = 16;

/// Makes the quads of a text's glyphs, so that one pixel of a glyph covers one pixel of the window where it
/// can.
class GlyphQuads {
 public:
  /// `toPixels` takes the node's coordinates to the window's; `corner` is the lower left of the text's box.
  GlyphQuads(const Affine& toPixels, Vec2 corner, Color color)
      : _pixelsPerUnit(glm::length(toPixels.yAxis)), _corner(corner), _color(color) {
    _onGrid = toPixels.xAxis.y == 0 && toPixels.yAxis.x == 0 &&
              std::abs(std::abs(toPixels.xAxis.x) / _pixelsPerUnit - 1) < 1e-3f;
    // The box snaps as a whole, or the letters of a moving text would shiver against each other.
    if (_onGrid) _corner = toPixels.Inverse().Apply(glm::round(toPixels.Apply(corner)));
  }

  void Add(const PlacedGlyph& placed) {
    const float wanted = placed.size * _pixelsPerUnit;
    if (!(wanted >= 1)) return;
    const bool exact = wanted <= kLargestExactSize;
    const float capped = std::min<float>(wanted, GlyphCache::kMaxPixelSize);
    const int pixelSize = exact ? RoundToInt(wanted) : CeilToInt(capped / kLargeSizeStep) * kLargeSizeStep;
    const GlyphCache::Entry entry = Service<GlyphCache>().Find(placed.glyph, pixelSize);
    if (entry.page < 0) return;

    const bool snaps = _onGrid && exact;
    const float unitsPerTexel = snaps ? 1 / _pixelsPerUnit : placed.size / static_cast<float>(pixelSize);
    const Vec2 pen =
        _corner + (snaps ? glm::round(placed.pen * _pixelsPerUnit) / _pixelsPerUnit : placed.pen);
    const Affine place{{unitsPerTexel, 0}, Vec2(placed.italic ? kItalicSlant : 0, 1) * unitsPerTexel, pen};

    Mesh& mesh = meshes[entry.page];
    AddQuad(mesh, entry.area, entry.uv,
            placed.color ? placed.color->WithAlpha(placed.color->a * _color.a) : _color);
    for (Vertex& vertex : std::span(mesh).last(4)) vertex.position = place.Apply(vertex.position);
  }

  std::array<Mesh, GlyphCache::kPageCount> meshes;

 private:
  float _pixelsPerUnit;
  Vec2 _corner;
  Color _color;
  bool _onGrid = false;
};

}  // namespace

const TextLayout& Text::CachedLayout::Get(const std::string& text, const TextStyle& style, Vec2 box,
                                          Vec2 align) {
  if (!_layout || box != _box || align != _align || style != _style || text != _text) {
    _layout = TextLayout::Of(text, style, box, align);
    _text = text;
    _style = style;
    _box = box;
    _align = align;
  }
  return *_layout;
}

void Text::Describe(Fields& fields) {
  Graphic::Describe(fields);
  fields("text", text);
  fields("font", font);
  fields("size", size);
  fields("bold", bold);
  fields("italic", italic);
  fields("richText", richText);
  fields("align", align);
  fields("wrap", wrap);
  fields("lineSpacing", lineSpacing);
  fields("minSize", minSize);
  fields("overflow", overflow);
  fields.Operation("SetText", &Text::SetText);
}

float Text::preferredWidth() const {
  return _unwrapped.Get(text, *this, Vec2(0)).size.x;
}

float Text::preferredHeight() const {
  TextStyle unshrunk = *this;
  unshrunk.minSize = 0;
  return _wrapped.Get(text, unshrunk, {rect().size().x, 0}).size.y;
}

const TextLayout& Text::layout() const {
  return _shown.Get(text, *this, rect().size(), align.fraction.value_or(Vec2(0.5f)));
}

void Text::Draw(DrawList& list, const UiStyle& style) {
  if (text.empty() || color.a * style.tint.a <= 0) return;
  const Affine transform = style.warp * node().worldTransform();
  const Bounds box = rect().localBounds();
  const TextLayout& lines = layout();
  const Vec2 overhang = glm::max(lines.size - box.size(), 0.f) + size;
  if (!list.IsVisible({box.min - overhang, box.max + overhang}, transform)) return;

  GlyphQuads quads(list.toPixels() * transform, box.min, color);
  for (const PlacedGlyph& placed : lines.glyphs) quads.Add(placed);
  for (int page = 0; page < GlyphCache::kPageCount; ++page) {
    if (!quads.meshes[page].empty())
      Paint(list, style, quads.meshes[page], Service<GlyphCache>().texture(page));
  }
}

}  // namespace df
