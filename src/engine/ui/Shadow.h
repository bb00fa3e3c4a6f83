#pragma once

#include <initializer_list>

#include "engine/ui/Graphic.h"

namespace df {

/// Puts a shifted copy in one colour behind a graphic.
class Shadow : public MeshModifier {
 public:
  Color color{0, 0, 0, 0.5f};
  Vec2 distance{1, -1};
  /// Whether it fades with the graphic.
  bool useGraphicAlpha = true;

  void Describe(Fields& fields) override;
  void ModifyMesh(Mesh& mesh) override;

 protected:
  /// One copy for each direction, shifted by that multiple of `distance`.
  void AddCopies(Mesh& mesh, std::initializer_list<Vec2> directions) const;
};

/// A shadow on every side.
class Outline : public Shadow {
 public:
  void ModifyMesh(Mesh& mesh) override;
};

}  // namespace df
