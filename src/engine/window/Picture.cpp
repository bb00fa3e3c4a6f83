/*
 * Loads image files as RGBA32 surfaces, and writes a Picture to PNG or looks up one of its pixels
 * by screen point.
 */
#include "engine/window/Picture.h"

#include <SDL_image.h>

#include "engine/window/Sdl.h"

namespace df {

SdlPtr<SDL_Surface> LoadRgbaSurface(const std::filesystem::path& file) {
  // An atlas page is tens of megabytes, so no more copies of it are alive at once than needed.
  const std::string attempt = "read " + file.string();
  auto surface = Checked(IMG_Load(file.c_str()), attempt);
  // A second copy exists only while another pixel format is converted; the assignment then frees
  // the first.
  if (surface->format->format != SDL_PIXELFORMAT_RGBA32)
    surface = Checked(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0), attempt);
  return surface;
}

void Picture::SavePng(const std::filesystem::path& file) const {
  // The surface borrows the vector's memory without freeing it, and saving only reads it.
  const auto surface =
      Checked(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Pixel*>(pixels.data()), width, height, 32,
                                                 width * sizeof(Pixel), SDL_PIXELFORMAT_RGBA32),
              "wrap a picture");
  if (IMG_SavePNG(surface.get(), file.c_str()) != 0)
    throw Error("cannot write {}: {}", file.string(), SDL_GetError());
}

Pixel Picture::At(Vec2 point) const {
  const int x = FloorToInt(point.x), y = FloorToInt(point.y);
  if (x < 0 || x >= width || y < 0 || y >= height) throw Error("({}, {}) is outside the picture", x, y);
  // Rows run downwards while y counts up: at height 270, y = 0 reads row 269.
  return pixels[(height - 1 - y) * width + x];
}

}  // namespace df
