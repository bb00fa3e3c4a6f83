#pragma once

#include <cstdint>
#include <map>

#include "engine/render/DrawList.h"
#include "engine/window/Sdl.h"

namespace df {

/// The device's copies of atlas pages and dynamic textures, each made when it is first drawn in a look.
///
/// A page that has not been drawn in any look for a while is let go, so that the lobby's title art and the
/// tiles of floors left behind do not stay in memory; it is loaded again when it is next drawn.
class TextureCache {
 public:
  /// About ten seconds of pictures.
  static constexpr std::int64_t kPicturesBeforeLettingGo = 600;

  explicit TextureCache(SDL_Renderer* renderer) : _renderer(renderer) {}

  /// Null for plain white. Nothing when the texture is gone or cannot be loaded; the latter is logged once.
  std::optional<SDL_Texture*> Find(const TextureRef& texture, DrawList::Look look);
  /// Starts a picture: frees the copies of dynamic textures that no longer exist, and of pages that have not
  /// been drawn for a while.
  void BeginPicture();

 private:
  struct Copy {
    SdlPtr<SDL_Texture> texture;
    int revision = -1;
  };

  const Copy& CopyOfPage(int page, DrawList::Look look);
  const Copy& CopyOf(const DynamicTexture& source, DrawList::Look look);
  void Upload(Copy& copy, int width, int height, const void* pixels, int pitch);

  SDL_Renderer* _renderer;
  std::int64_t _picture = 0;
  std::map<std::pair<int, DrawList::Look>, Copy> _pages;
  /// The picture in which any look of a page was last drawn.
  std::map<int, std::int64_t> _pageLastDrawn;
  std::map<std::pair<ObjectId, DrawList::Look>, Copy> _dynamic;
};

}  // namespace df
