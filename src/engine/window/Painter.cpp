/*
 * Paints a draw list into an off-screen texture with SDL's renderer, batch by batch in list order.
 * A blurred batch uses a shrunken and enlarged copy of what has been painted up to then, so its
 * place in the list matters. Render targets and the index list are kept between pictures and
 * renewed or extended only when sizes demand it. ReadBack copies out the pixels of the last
 * picture, so Paint must have run before it.
 */
#include "engine/window/Painter.h"

#include <array>
#include <numeric>

namespace df {
namespace {

constexpr int kMostBlurLevels = 8;

Uint8 ToByte(float share) {
  // Without the clamp, a share of 1.2 would become 306 and wrap round to 50.
  return static_cast<Uint8>(RoundToInt(Clamp01(share) * 255));
}

bool IsSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

DrawList::Point Between(const DrawList::Point& a, const DrawList::Point& b) {
  DrawList::Point middle = a;
  middle.position = (a.position + b.position) / 2.f;
  middle.uv = (a.uv + b.uv) / 2.f;
  for (const auto channel : {&Pixel::r, &Pixel::g, &Pixel::b, &Pixel::a}) {
    middle.color.*channel = std::midpoint(a.color.*channel, b.color.*channel);
  }
  return middle;
}

// On large triangles SDL's software renderer overflows its integers and then reads outside the texture.
void AddInSmallPieces(const std::array<DrawList::Point, 4>& quad, const Bounds& view,
                      std::vector<DrawList::Point>& pieces) {
  constexpr float kLongestSafeEdge = 256;
  // The corners run around the quad, so a-b lies opposite d-c, and a-d opposite b-c.
  const auto& [a, b, c, d] = quad;
  Bounds box{a.position, a.position};
  for (const auto& corner : quad)
    box = {glm::min(box.min, corner.position), glm::max(box.max, corner.position)};
  // A size that is not finite would never fall below the limit, and the splitting would not end.
  // Pieces outside the view are dropped at every level, which keeps a huge quad from making a
  // flood of them.
  if (!IsFinite(box.size()) || !box.Overlaps(view)) return;

  const float along = std::max(glm::distance(a.position, b.position), glm::distance(d.position, c.position));
  const float across = std::max(glm::distance(a.position, d.position), glm::distance(b.position, c.position));
  // Halves the longer direction until both fit: 1000 by 100 goes through 500 to four pieces of 250
  // by 100, if all are in view.
  if (std::max(along, across) <= kLongestSafeEdge) {
    pieces.insert(pieces.end(), quad.begin(), quad.end());
  } else if (along >= across) {
    AddInSmallPieces({a, Between(a, b), Between(d, c), d}, view, pieces);
    AddInSmallPieces({Between(a, b), b, c, Between(d, c)}, view, pieces);
  } else {
    AddInSmallPieces({a, b, Between(b, c), Between(a, d)}, view, pieces);
    AddInSmallPieces({Between(a, d), Between(b, c), c, d}, view, pieces);
  }
}

}  // namespace

SDL_Texture* Painter::Paint(const DrawList& list) {
  _textures.BeginPicture();
  // Comes before the target is set, because a new size replaces the texture.
  Resize(_view, list.viewSize());
  SDL_SetRenderTarget(_renderer, _view.texture.get());
  SetClip(std::nullopt);
  const Color background = list.background();
  SDL_SetRenderDrawColor(_renderer, ToByte(background.r), ToByte(background.g), ToByte(background.b), 255);
  SDL_RenderClear(_renderer);
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);

  for (const DrawList::Batch& batch : list.batches()) {
    const bool blurred = batch.look == DrawList::Look::Blurred;
    const auto texture = blurred ? BlurView(list.blurRadius()) : _textures.Find(batch.texture, batch.look);
    if (!texture) continue;
    // Must follow BlurView, which switches render targets on the way.
    SetClip(batch.clip);
    DrawQuads(batch.points, *texture);
  }
  return _view.texture.get();
}

Picture Painter::ReadBack() {
  Picture picture{_view.size.x, _view.size.y};
  picture.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height);
  SDL_SetRenderTarget(_renderer, _view.texture.get());
  if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, picture.pixels.data(),
                           picture.width * sizeof(Pixel)) != 0) {
    throw Error("cannot read the picture back: {}", SDL_GetError());
  }
  return picture;
}

void Painter::Resize(Target& target, Vec2 size) {
  // At least one pixel each way, so an empty view still gets a texture.
  const glm::ivec2 pixels(glm::max(glm::round(size), Vec2(1)));
  if (target.size == pixels) return;
  target = {Checked(SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, pixels.x,
                                      pixels.y),
                    "make a render target"),
            pixels};
}

void Painter::Stretch(const Target& from, const Target& onto) {
  SDL_SetRenderTarget(_renderer, onto.texture.get());
  // Overwrites the old contents instead of mixing with them. It is set each time because BlurView
  // leaves its first level on blending.
  SDL_SetTextureBlendMode(from.texture.get(), SDL_BLENDMODE_NONE);
  SDL_RenderCopy(_renderer, from.texture.get(), nullptr, nullptr);
}

// Halves the picture until one pixel spans the radius and enlarges it again step by step; filtering does the
// rest.
SDL_Texture* Painter::BlurView(float radius) {
  // A radius of 10 needs four levels, which are the view's size divided by 2, 4, 8 and finally 10
  // rather than 16.
  const int levels = std::clamp(CeilToInt(std::log2(radius)), 1, kMostBlurLevels);
  _blurLevels.resize(levels);
  for (int level = 0; level < levels; ++level) {
    Resize(_blurLevels[level], Vec2(_view.size) / std::clamp(radius, 1.f, static_cast<float>(2 << level)));
    Stretch(level == 0 ? _view : _blurLevels[level - 1], _blurLevels[level]);
  }
  // On the way back each level is overwritten by the smaller one after it, so the result ends up
  // in the first.
  for (int level = levels - 1; level > 0; --level) Stretch(_blurLevels[level], _blurLevels[level - 1]);

  // The caller goes on painting into the view, so it must be the target again.
  SDL_SetRenderTarget(_renderer, _view.texture.get());
  SDL_Texture* blurred = _blurLevels.front().texture.get();
  SDL_SetTextureBlendMode(blurred, SDL_BLENDMODE_BLEND);
  return blurred;
}

void Painter::SetClip(const std::optional<Bounds>& clip) {
  const Bounds area = clip.value_or(Bounds{{0, 0}, Vec2(_view.size)});
  const int left = RoundToInt(area.min.x), top = RoundToInt(area.min.y);
  // Rounds the edges, not the width, so that clips sharing an edge still meet: 10.4 to 20.6
  // becomes 10 to 21.
  const SDL_Rect rect{left, top, RoundToInt(area.max.x) - left, RoundToInt(area.max.y) - top};
  // SDL takes an empty rectangle to mean no clipping at all.
  const SDL_Rect nowhere{-1, -1, 1, 1};
  SDL_RenderSetClipRect(_renderer, !clip ? nullptr : SDL_RectEmpty(&rect) ? &nowhere : &rect);
}

void Painter::DrawQuads(std::span<const DrawList::Point> points, SDL_Texture* texture) {
  // Declared out here because `points` may refer to it until the draw call.
  std::vector<DrawList::Point> pieces;
  if (IsSoftware(_renderer)) {
    const Bounds view{{0, 0}, Vec2(_view.size)};
    for (std::size_t i = 0; i < points.size(); i += 4) {
      AddInSmallPieces({points[i], points[i + 1], points[i + 2], points[i + 3]}, view, pieces);
    }
    points = pieces;
  }
  if (points.empty()) return;

  const int quads = static_cast<int>(points.size()) / 4;
  // A quad's indices depend only on its number, so the list serves every batch and just grows:
  // with 10 quads present and 12 needed, it adds 10 and 11.
  for (int quad = static_cast<int>(_indices.size()) / 6; quad < quads; ++quad) {
    for (const int corner : {0, 1, 2, 0, 2, 3}) _indices.push_back(quad * 4 + corner);
  }
  static_assert(sizeof(Pixel) == sizeof(SDL_Color));
  constexpr int kStride = sizeof(DrawList::Point);
  const DrawList::Point& first = points.front();
  // SDL steps through the points by the stride, so position, colour and uv are read in place
  // without a converted copy.
  SDL_RenderGeometryRaw(_renderer, texture, &first.position.x, kStride,
                        reinterpret_cast<const SDL_Color*>(&first.color), kStride, &first.uv.x, kStride,
                        quads * 4, _indices.data(), quads * 6, sizeof(int));
}

}  // namespace df
