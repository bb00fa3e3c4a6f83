/*
 * Builds the quads of plain, sliced and tiled sprites. The last two share one path: each axis is
 * cut into strips on its own, and every row strip crossed with every column strip gives a quad, so
 * a stretched sprite with four borders that fit makes nine. Vertices are appended, and what the
 * mesh already holds stays.
 */
#include "engine/render/Mesh.h"

#include "engine/render/Sprite.h"

namespace df {
namespace {

/// Longer runs get stretched tiles, so that a wild size cannot exhaust the memory.
constexpr float kMostTilesInARow = 256;

/// A stretch along one axis, and the texture coordinates at its ends.
struct Strip {
  float from, to, uvFrom, uvTo;
};

/// Cuts `whole`, which shows a picture of `length` units, into its two borders and what lies between them.
std::vector<Strip> Cut(const Strip& whole, float length, float nearBorder, float farBorder, float scale,
                       bool repeat) {
  const float room = whole.to - whole.from;
  // Written as a negation so that NaN is refused along with zero and negative lengths. No strips
  // on one axis means no quads at all.
  if (!(room > 0) || !std::isfinite(room)) return {};
  const float borders = nearBorder + farBorder;
  // Borders of 10 and 30 at scale 1 in a room of 20 get a fit of 0.5: they take 5 and 15, and no
  // middle is left. Without borders the comparison is false, because room is positive, so nothing
  // is divided by zero.
  const float fit = borders * scale > room ? room / borders : scale;
  const float uvPerUnit = (whole.uvTo - whole.uvFrom) / length;
  const Strip middle{whole.from + nearBorder * fit, whole.to - farBorder * fit,
                     whole.uvFrom + nearBorder * uvPerUnit, whole.uvTo - farBorder * uvPerUnit};

  std::vector<Strip> strips;
  if (nearBorder > 0) strips.push_back({whole.from, middle.from, whole.uvFrom, middle.uvFrom});
  if (const float span = middle.to - middle.from; span > 0) {
    // A span of 1000 with tiles of 1 gets tiles of 3.90625 instead, which makes 256. The lower
    // limit also keeps the tile above zero when the borders use up the whole picture.
    const float tile = repeat ? std::max((length - borders) * scale, span / kMostTilesInARow) : span;
    for (int i = 0, count = CeilToInt(span / tile); i < count; ++i) {
      const float from = middle.from + tile * i;
      const float to = i + 1 == count ? middle.to : middle.from + tile * (i + 1);
      // The last tile is cut off rather than squeezed: a span of 25 with tiles of 10 gives strips
      // of 10, 10 and 5, and the last shows half of the middle's texture range.
      strips.push_back({from, to, middle.uvFrom, Lerp(middle.uvFrom, middle.uvTo, (to - from) / tile)});
    }
  }
  if (farBorder > 0) strips.push_back({middle.to, whole.to, middle.uvTo, whole.uvTo});
  return strips;
}

void AddGrid(Mesh& mesh, const Sprite& sprite, const Bounds& area, Color color, float scale, bool repeat) {
  const auto& [uv, border] = std::tie(sprite.uv, sprite.border);
  const auto columns = Cut({area.min.x, area.max.x, uv.min.x, uv.max.x}, sprite.size.x, border.left,
                           border.right, scale, repeat);
  // Positions rise while texture coordinates run downwards, so the vertical range goes in reversed
  // and the bottom border takes its texture from uv.max.y. The quads below swap each row's ends
  // back, as AddQuad expects the smaller one in `min`.
  const auto rows = Cut({area.min.y, area.max.y, uv.max.y, uv.min.y}, sprite.size.y, border.bottom,
                        border.top, scale, repeat);
  for (const Strip& row : rows) {
    for (const Strip& column : columns) {
      AddQuad(mesh, {{column.from, row.from}, {column.to, row.to}},
              {{column.uvFrom, row.uvTo}, {column.uvTo, row.uvFrom}}, color);
    }
  }
}

}  // namespace

void AddQuad(Mesh& mesh, const Bounds& area, const Bounds& uv, Color color) {
  mesh.insert(mesh.end(), {{area.min, {uv.min.x, uv.max.y}, color},
                           {{area.min.x, area.max.y}, uv.min, color},
                           {area.max, {uv.max.x, uv.min.y}, color},
                           {{area.max.x, area.min.y}, uv.max, color}});
}

void AddSliced(Mesh& mesh, const Sprite& sprite, const Bounds& area, Color color, float borderScale) {
  AddGrid(mesh, sprite, area, color, borderScale, false);
}

void AddTiled(Mesh& mesh, const Sprite& sprite, const Bounds& area, Color color, float borderScale) {
  AddGrid(mesh, sprite, area, color, borderScale, true);
}

}  // namespace df
