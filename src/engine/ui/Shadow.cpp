/*
 * Draws shadows and outlines by repeating a graphic's own vertices: each effect lists directions,
 * and AddCopies puts one recoloured, shifted copy for each ahead of the original mesh.
 */
#include "engine/ui/Shadow.h"

#include "engine/scene/Fields.h"

namespace df {

void Shadow::Describe(Fields& fields) {
  fields("color", color);
  fields("distance", distance);
  fields("useGraphicAlpha", useGraphicAlpha);
}

void Shadow::AddCopies(Mesh& mesh, std::initializer_list<Vec2> directions) const {
  Mesh copies;
  copies.reserve(mesh.size() * directions.size());
  for (const Vec2& direction : directions) {
    for (const Vertex& vertex : mesh) {
      const float alpha = color.a * (useGraphicAlpha ? vertex.color.a : 1);
      copies.push_back({vertex.position + direction * distance, vertex.uv, color.WithAlpha(alpha)});
    }
  }
  // Triangles are painted in list order, so the copies must come first to lie behind the graphic.
  mesh.insert(mesh.begin(), copies.begin(), copies.end());
}

void Shadow::ModifyMesh(Mesh& mesh) {
  AddCopies(mesh, {{1, 1}});
}

void Outline::ModifyMesh(Mesh& mesh) {
  // About 0.707, which makes a diagonal direction one unit long like the straight ones.
  constexpr float kSlant = std::numbers::sqrt2_v<float> / 2;
  AddCopies(mesh, {{1, 0},
                   {-1, 0},
                   {0, 1},
                   {0, -1},
                   {kSlant, kSlant},
                   {kSlant, -kSlant},
                   {-kSlant, kSlant},
                   {-kSlant, -kSlant}});
}

}  // namespace df
