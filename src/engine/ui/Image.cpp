/*
 * Turns a sprite or a plain colour into quads for Graphic::Paint. Draw first settles the area of
 * the picture, then takes one of three ways: the whole picture, a radial sector, or the whole
 * picture cropped to the filled part. Cropping comes after the quads are made, so a sliced or
 * tiled picture is cut off rather than squeezed. A radial fill that is not full stretches the
 * sprite simply, whatever `type` says.
 */
#include "engine/ui/Image.h"

#include "engine/render/DrawList.h"
#include "engine/scene/Fields.h"

namespace df {
namespace {

constexpr Bounds kWholeTexture{{0, 0}, {1, 1}};

/// Cuts upright quads, as AddQuad makes them, down to what lies inside `window`.
void Crop(Mesh& mesh, const Bounds& window) {
  for (std::size_t first = 0; first < mesh.size(); first += 4) {
    // Copies of two opposite corners, taken before the loop below overwrites the vertices.
    const Vertex low = mesh[first], high = mesh[first + 2];
    const Vec2 uvPerUnit = (high.uv - low.uv) / (high.position - low.position);
    for (Vertex& corner : std::span(mesh).subspan(first, 4)) {
      // A quad from x 0 to 10 with u from 0 to 1, cut at 4, ends at u 0.4. A quad wholly outside
      // the window collapses onto its edge and covers nothing.
      corner.position = glm::clamp(corner.position, window.min, window.max);
      corner.uv =
          low.uv + (glm::clamp(corner.position, low.position, high.position) - low.position) * uvPerUnit;
    }
  }
}

/// Where a ray from the middle leaves the square from (0, 0) to (1, 1).
Vec2 EdgePoint(float degrees) {
  const Vec2 direction = DirectionOf(degrees);
  // Dividing by the longer component stretches the direction to the edge: 0 degrees gives (1, 0.5)
  // and 45 degrees gives the corner (1, 1).
  return Vec2(0.5f) + direction * 0.5f / std::max(std::abs(direction.x), std::abs(direction.y));
}

}  // namespace

void Image::Describe(Fields& fields) {
  Graphic::Describe(fields);
  fields("sprite", sprite);
  fields("type", type);
  fields("borderScale", borderScale);
  fields("preserveAspect", preserveAspect);
  fields("fill", fill);
  fields("fillAmount", fillAmount);
  fields("fillAngle", fillAngle);
  fields("fillClockwise", fillClockwise);
  fields.Operation("SetNativeSize", &Image::SetNativeSize);
}

void Image::Awake() {
  // A rectangle that is already there keeps its size.
  if (!UiRect::Of(node())) SetNativeSize();
  Graphic::Awake();
}

void Image::SetNativeSize() {
  if (!sprite) return;
  for (const Axis axis : {kAxisX, kAxisY}) rect().SetExtent(axis, sprite->size[axis]);
}

float Image::PreferredExtent(Axis axis) {
  if (!sprite) return 0;
  const auto& border = sprite->border;
  const Vec2 borders(border.left + border.right, border.top + border.bottom);
  // Borders of 10 on the left and right with a scale of 0.5 ask for a width of 10.
  return type == Type::Simple || borders == Vec2(0) ? sprite->size[axis] : borders[axis] * borderScale;
}

void Image::Draw(DrawList& list, const UiStyle& style) {
  const Bounds area = PictureArea();
  // Written as a negation, so that a NaN also draws nothing.
  if (!(color.a > 0 && fillAmount > 0 && area.size().x > 0 && area.size().y > 0)) return;
  Mesh& mesh = list.ScratchMesh();
  if (fillAmount >= 1) {
    AddPicture(mesh, area);
  } else if (fill == Fill::Radial) {
    AddSector(mesh, area);
  } else {
    AddPicture(mesh, area);
    Crop(mesh, FilledPart(area));
  }
  Paint(list, style, mesh, sprite ? TextureRef(sprite) : TextureRef());
}

Bounds Image::PictureArea() const {
  Bounds area = rect().localBounds();
  if (!preserveAspect || !sprite) return area;
  const Vec2 room = area.size() / sprite->size;
  const Vec2 size = sprite->size * std::min(room.x, room.y);
  // Shrinks around the pivot. A 100x50 sprite in a 200x200 rectangle is scaled by min(2, 4) to
  // 200x100, and with a central pivot it spans -50 to 50 in height.
  return {-rect().pivot() * size, (Vec2(1) - rect().pivot()) * size};
}

void Image::AddPicture(Mesh& mesh, const Bounds& area) const {
  if (!sprite || type == Type::Simple) {
    AddQuad(mesh, area, sprite ? sprite->uv : kWholeTexture, color);
  } else {
    (type == Type::Tiled ? AddTiled : AddSliced)(mesh, *sprite, area, color, borderScale);
  }
}

Bounds Image::FilledPart(const Bounds& area) const {
  const Axis axis = fill == Fill::Left || fill == Fill::Right ? kAxisX : kAxisY;
  // With a width of 200 and a fill of 0.25, 150 is empty; Left takes it off the right side and
  // keeps the first 50.
  const float empty = area.size()[axis] * (1 - fillAmount);
  Bounds part = area;
  if (fill == Fill::Left || fill == Fill::Bottom) {
    part.max[axis] -= empty;
  } else {
    part.min[axis] += empty;
  }
  return part;
}

// A fan of triangles that breaks at the picture's corners.
void Image::AddSector(Mesh& mesh, const Bounds& area) const {
  const Bounds& uv = sprite ? sprite->uv : kWholeTexture;
  const auto vertexAt = [&](Vec2 place) {
    return Vertex{area.min + area.size() * place, uv.min + uv.size() * Vec2(place.x, 1 - place.y), color};
  };
  const float sweep = 360 * fillAmount;
  // The sweep below runs counter-clockwise, so a clockwise fill starts at its far end: a quarter
  // from 90 degrees covers 0 to 90.
  float from = std::fmod(fillAngle, 360.f) - (fillClockwise ? sweep : 0);
  const float end = from + sweep;
  // Starts at the first corner angle not below `from`. From 0 to 90, the pieces are 0 to 45 and 45
  // to 90.
  for (float corner = 45 + 90 * std::ceil((from - 45) / 90); from < end; corner += 90) {
    const float to = std::min(corner, end);
    const Vertex last = vertexAt(EdgePoint(to));
    // The last vertex is doubled to make each triangle a group of four, like the quads.
    mesh.insert(mesh.end(), {vertexAt(Vec2(0.5f)), vertexAt(EdgePoint(from)), last, last});
    from = to;
  }
}

void BlurImage::Draw(DrawList& list, const UiStyle& style) {
  Mesh& mesh = list.ScratchMesh();
  // The blur covers the full rectangle, regardless of the fill and the kept aspect.
  AddQuad(mesh, rect().localBounds(), kWholeTexture, Color{});
  list.DrawBlurred(mesh, style.warp * node().worldTransform(), style.tint);
  Image::Draw(list, style);
}

}  // namespace df
