#pragma once

#include "engine/window/Picture.h"
#include "engine/window/TextureCache.h"

namespace df {

/// Paints draw lists onto a texture as large as the view, one draw call for each batch.
class Painter {
 public:
  explicit Painter(SDL_Renderer* renderer) : _renderer(renderer), _textures(renderer) {}

  /// Returns the texture, which is left as the render target.
  SDL_Texture* Paint(const DrawList& list);
  Picture ReadBack();

 private:
  /// A texture that can be painted on.
  struct Target {
    SdlPtr<SDL_Texture> texture;
    glm::ivec2 size{0};
  };

  void Resize(Target& target, Vec2 size);
  void Stretch(const Target& from, const Target& onto);
  SDL_Texture* BlurView(float radius);
  void SetClip(const std::optional<Bounds>& clip);
  void DrawQuads(std::span<const DrawList::Point> points, SDL_Texture* texture);

  SDL_Renderer* _renderer;
  TextureCache _textures;
  Target _view;
  std::vector<Target> _blurLevels;
  /// Two triangles for each quad; every batch uses the start of the same list.
  std::vector<int> _indices;
};

}  // namespace df
