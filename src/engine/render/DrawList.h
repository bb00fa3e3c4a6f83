#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace df {

/// One frame's picture as plain data: quads gathered into batches. A mesh joins an earlier batch when nothing
/// painted since touches it, so the picture is the same as if each were painted in turn. Filling it needs no
/// window.
///
/// Renderers draw in the current *space*: world units, or the screen's 1280x720 with the origin at the lower
/// left.
class DrawList {
 public:
  /// Which version of its texture a batch shows. `Blurred` shows what has been painted so far instead.
  enum class Look { Plain, Gray, White, Blurred };

  /// A vertex in pixels from the view's top left corner.
  struct Point {
    Vec2 position;
    Vec2 uv;
    Pixel color;
  };

  /// Quads that take one draw call.
  struct Batch {
    TextureRef texture;
    Look look;
    /// In the points' coordinates.
    std::optional<Bounds> clip;
    std::vector<Point> points;
    /// The box around each mesh in it.
    std::vector<Bounds> footprints;
  };

  /// Paints quads that `transform` takes into the current space. `tint` multiplies their colours.
  void Draw(std::span<const Vertex> quads, const Affine& transform, const TextureRef& texture,
            const Material& material = {}, Color tint = {});
  /// Paints the quads with a blurred copy of what lies behind them, multiplied by their colours. Nothing is
  /// painted while no BlurSource is on.
  void DrawBlurred(std::span<const Vertex> quads, const Affine& transform, Color tint = {});

  /// Until the matching PopClip, painting stays inside the upright box around this area, and inside earlier
  /// clips.
  void PushClip(const Bounds& area, const Affine& transform = {});
  void PopClip();

  /// The box around what can be seen of the current space. Quads outside it are dropped anyway; this is for
  /// renderers that can save themselves the work of making them.
  const Bounds& visibleArea() const { return _visibleArea; }
  bool IsVisible(const Bounds& area, const Affine& transform) const;
  /// How many pixels one unit of the current space covers.
  float pixelsPerUnit() const { return glm::length(_toPixels.xAxis); }
  /// Takes the current space to pixels from the view's top left corner.
  const Affine& toPixels() const { return _toPixels; }
  /// An empty mesh to build in, which saves allocating one. The next call empties it again.
  Mesh& ScratchMesh();

  /// Starts a new picture. `blurRadius` is in pixels.
  void Reset(Vec2 viewSize, Color background, float blurRadius);
  /// `toScreen` takes the new space to pixels from the view's lower left corner.
  void SetSpace(const Affine& toScreen);
  void DropClips() { _clips.clear(); }

  Vec2 viewSize() const { return _viewSize; }
  Color background() const { return _background; }
  float blurRadius() const { return _blurRadius; }
  std::span<const Batch> batches() const { return _batches; }

 private:
  struct Style {
    Look look = Look::Plain;
    Color tint;
    bool snap = false;
  };

  void Append(std::span<const Vertex> quads, const Affine& transform, const TextureRef& texture,
              const Style& style);
  Batch& BatchFor(const TextureRef& texture, Look look, const Bounds& footprint);
  Bounds paintableArea() const { return _clips.empty() ? Bounds{{0, 0}, _viewSize} : _clips.back(); }

  Vec2 _viewSize;
  Color _background;
  float _blurRadius = 0;
  Affine _toPixels;
  Bounds _visibleArea;
  std::vector<Bounds> _clips;
  std::vector<Point> _pending;
  std::vector<Batch> _batches;
  Mesh _scratch;
};

}  // namespace df
