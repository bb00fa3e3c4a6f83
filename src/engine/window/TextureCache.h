#pragma once

#include <map>

#include "engine/render/DrawList.h"
#include "engine/window/Sdl.h"

namespace df {

/// The device's copies of atlas pages and dynamic textures, each made when it is first drawn in a look.
class TextureCache {
 public:
  explicit TextureCache(SDL_Renderer* renderer) : _renderer(renderer) {}

  /// Null for plain white. Nothing when the texture is gone or cannot be loaded; the latter is logged once.
  std::optional<SDL_Texture*> Find(const TextureRef& texture, DrawList::Look look);
  /// Frees the copies of dynamic textures that no longer exist.
  void DropOrphans();

 private:
  struct Copy {
    SdlPtr<SDL_Texture> texture;
    int revision = -1;
  };

  const Copy& CopyOfPage(int page, DrawList::Look look);
  const Copy& CopyOf(const DynamicTexture& source, DrawList::Look look);
  void Upload(Copy& copy, int width, int height, std::span<const Pixel> pixels, DrawList::Look look);

  SDL_Renderer* _renderer;
  std::map<std::pair<int, DrawList::Look>, Copy> _pages;
  std::map<std::pair<ObjectId, DrawList::Look>, Copy> _dynamic;
};

}  // namespace df
