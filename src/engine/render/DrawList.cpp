/*
 * Turns quads into batches of pixel-space points, in an order that keeps the painted result. Reset
 * starts a picture and SetSpace sets the transform that later calls go through; Draw and
 * DrawBlurred then pick a look and hand over to Append, which drops what lies outside the current
 * clip and lets BatchFor choose where the rest goes. Clips are kept in pixels, so they stay valid
 * when the space changes.
 */
#include "engine/render/DrawList.h"

#include <array>
#include <cmath>

namespace df {
namespace {

using Corners = std::array<Vec2, 4>;

/// How many batches back a mesh looks for one to join.
constexpr std::size_t kBatchSearchDepth = 12;

/// Not one half: round positions often land there, and two tiles would then disagree about their shared edge.
constexpr float kSnapThreshold = 0.5137f;

// The braces matter: given a list, std::minmax returns values, not references to temporaries.
Bounds BoxAround(const Corners& c) {
  const auto [left, right] = std::minmax({c[0].x, c[1].x, c[2].x, c[3].x});
  const auto [low, high] = std::minmax({c[0].y, c[1].y, c[2].y, c[3].y});
  return {{left, low}, {right, high}};
}

// All four corners are needed, since after a rotation any of them can be the outermost.
Bounds BoxAround(const Bounds& area, const Affine& transform) {
  return BoxAround({transform.Apply(area.min), transform.Apply({area.min.x, area.max.y}),
                    transform.Apply(area.max), transform.Apply({area.max.x, area.min.y})});
}

// Clamps before rounding, so colours brightened past 1 don't wrap around: 1.2 gives 255, 0.5 gives
// 128, and negative values give 0.
std::uint8_t ToByte(float share) {
  return share >= 1 ? 255 : share > 0 ? static_cast<std::uint8_t>(std::lround(share * 255)) : 0;
}

Pixel ToPixel(Color color, bool gray) {
  const Pixel pixel{ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
  return gray ? pixel.Gray() : pixel;
}

/// Makes the points show the part of the view that they cover. Texture coordinates may not leave the picture.
void MapOntoView(std::span<DrawList::Point> points, Vec2 viewSize) {
  for (DrawList::Point& point : points) {
    point.position = glm::clamp(point.position, Vec2(0), viewSize);
    point.uv = point.position / viewSize;
  }
}

}  // namespace

// The view size has to be stored before SetSpace, which derives both the flip and the visible area
// from it.
void DrawList::Reset(Vec2 viewSize, Color background, float blurRadius) {
  _viewSize = viewSize;
  _background = background;
  _blurRadius = blurRadius;
  _batches.clear();
  DropClips();
  SetSpace({});
}

void DrawList::SetSpace(const Affine& toScreen) {
  // Flips y, because spaces count upwards and points downwards: in a view 720 high, y = 0 becomes
  // 720 and y = 700 becomes 20.
  _toPixels = Affine{{1, 0}, {0, -1}, {0, _viewSize.y}} * toScreen;
  _visibleArea = BoxAround({{0, 0}, _viewSize}, toScreen.Inverse());
}

void DrawList::Draw(std::span<const Vertex> quads, const Affine& transform, const TextureRef& texture,
                    const Material& material, Color tint) {
  switch (material.shader()) {
    case Material::Shader::Default:
      return Append(quads, transform, texture, {Look::Plain, tint});
    case Material::Shader::PixelSnap:
      return Append(quads, transform, texture, {Look::Plain, tint, true});
    case Material::Shader::PlainWhite:
      return Append(quads, transform, texture, {Look::White, tint});
    case Material::Shader::Grayscale: {
      // There are no programmable shaders: a partial effect lays the grey picture over the coloured one.
      const float amount = Clamp01(material._effectAmount);
      // Brightness scales the colour only; the tint's own alpha is put back.
      const Color lit = (tint * material._brightnessAmount).WithAlpha(tint.a);
      if (amount < 1) Append(quads, transform, texture, {Look::Plain, lit});
      // With an amount of 0.25 the coloured quads are painted in full and the grey ones over them
      // at a quarter of their alpha. At 0 Append drops the grey pass, and at 1 the coloured pass
      // is skipped.
      return Append(quads, transform, texture, {Look::Gray, lit.WithAlpha(lit.a * amount)});
    }
  }
}

void DrawList::DrawBlurred(std::span<const Vertex> quads, const Affine& transform, Color tint) {
  if (_blurRadius > 0) Append(quads, transform, {}, {Look::Blurred, tint});
}

void DrawList::Append(std::span<const Vertex> quads, const Affine& transform, const TextureRef& texture,
                      const Style& style) {
  if (style.tint.a <= 0) return;
  const Affine toPixels = _toPixels * transform;
  const Bounds paintable = paintableArea();
  // Starts inside out, so that the first quad kept sets both corners.
  Bounds footprint{paintable.max, paintable.min};
  _pending.clear();

  // One to three vertices left over at the end are ignored.
  for (std::size_t start = 0; start + 4 <= quads.size(); start += 4) {
    const Vertex* quad = &quads[start];
    Corners corners;
    for (int i = 0; i < 4; ++i) {
      corners[i] = toPixels.Apply(quad[i].position);
      // Snapping comes before the box is taken, so culling and footprint match what is painted. An
      // edge at 10.5 goes to floor(11.0137) = 11, one at 10.4 to 10.
      if (style.snap) corners[i] = glm::floor(corners[i] + kSnapThreshold);
    }
    const Bounds box = BoxAround(corners);
    if (!paintable.Overlaps(box)) continue;
    footprint = {glm::min(footprint.min, box.min), glm::max(footprint.max, box.max)};
    for (int i = 0; i < 4; ++i) {
      _pending.push_back(
          {corners[i], quad[i].uv, ToPixel(quad[i].color * style.tint, style.look == Look::Gray)});
    }
  }
  // Leaving here keeps a mesh that is wholly out of sight from opening an empty batch.
  if (_pending.empty()) return;
  if (style.look == Look::Blurred) MapOntoView(_pending, _viewSize);

  Batch& batch = BatchFor(texture, style.look, footprint);
  batch.points.insert(batch.points.end(), _pending.begin(), _pending.end());
  batch.footprints.push_back(footprint);
}

DrawList::Batch& DrawList::BatchFor(const TextureRef& texture, Look look, const Bounds& footprint) {
  const auto clip = _clips.empty() ? std::nullopt : std::optional(_clips.back());
  const auto touches = [&](const Bounds& other) { return footprint.Overlaps(other); };
  for (std::size_t back = 1; back <= std::min(_batches.size(), kBatchSearchDepth); ++back) {
    Batch& batch = _batches[_batches.size() - back];
    // Tested before the overlap: joining appends to the batch's end, so the mesh still lands on
    // top of what that batch holds.
    if (batch.texture == texture && batch.look == look && batch.clip == clip) return batch;
    // A blur reads pixels beyond its own quads, so nothing changes places with one.
    if (look == Look::Blurred || batch.look == Look::Blurred) break;
    // Going further back would put this mesh underneath something it overlaps.
    if (std::any_of(batch.footprints.rbegin(), batch.footprints.rend(), touches)) break;
  }
  // The reference holds only until the next batch is added, which may move them all.
  return _batches.emplace_back(Batch{texture, look, clip});
}

void DrawList::PushClip(const Bounds& area, const Affine& transform) {
  const Bounds outer = paintableArea();
  const Bounds box = BoxAround(area, _toPixels * transform);
  // Clamping into the outer clip means the last entry alone describes the whole stack. An area
  // entirely outside collapses to a box without width or height on the outer clip's edge.
  _clips.push_back({glm::clamp(box.min, outer.min, outer.max), glm::clamp(box.max, outer.min, outer.max)});
}

void DrawList::PopClip() {
  if (!_clips.empty()) _clips.pop_back();
}

bool DrawList::IsVisible(const Bounds& area, const Affine& transform) const {
  // Compares upright boxes, so a rotated area can count as visible when only its box reaches into
  // the clip.
  return paintableArea().Overlaps(BoxAround(area, _toPixels * transform));
}

Mesh& DrawList::ScratchMesh() {
  _scratch.clear();
  return _scratch;
}

}  // namespace df
