#pragma once

// Private to the window's own source files.

#include <SDL.h>

#include <filesystem>
#include <memory>

#include "engine/base/Error.h"

namespace df {

struct SdlDeleter {
  void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
  void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
  void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

template <class T>
using SdlPtr = std::unique_ptr<T, SdlDeleter>;

/// Owns what an SDL function has made, or throws "cannot <attempt>" with SDL's reason.
template <class T>
SdlPtr<T> Checked(T* made, std::string_view attempt) {
  if (!made) throw Error("cannot {}: {}", attempt, SDL_GetError());
  return SdlPtr<T>(made);
}

/// Reads a picture file into straight-alpha RGBA rows, throwing when it cannot.
SdlPtr<SDL_Surface> LoadRgbaSurface(const std::filesystem::path& file);

}  // namespace df
