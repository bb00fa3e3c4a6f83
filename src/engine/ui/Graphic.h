#pragma once

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/ui/UiComponent.h"

namespace df {

class DrawList;
struct TextureRef;

/// Something that a Canvas paints inside a rectangle. Subclasses call Graphic::Describe and Graphic::Awake
/// too.
class Graphic : public UiComponent {
 public:
  Color color;
  Material material;
  /// Whether it catches pointers, for itself or for a control above it, and hides what lies behind it from
  /// them.
  bool takesTouches = true;

  void Describe(Fields& fields) override;
  void Awake() override { rect(); }

  /// Builds quads in the node's coordinates, in `color`, and hands them to Paint.
  virtual void Draw(DrawList& list, const UiStyle& style) = 0;

 protected:
  /// Runs the node's mesh modifiers over `mesh`, then paints it with the material.
  void Paint(DrawList& list, const UiStyle& style, Mesh& mesh, const TextureRef& texture) const;
};

/// Changes the quads of the graphic on its node each time they are painted, in the order of the components.
class MeshModifier : public UiComponent {
 public:
  virtual void ModifyMesh(Mesh& mesh) = 0;
};

}  // namespace df
