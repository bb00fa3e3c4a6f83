#include "engine/window/TextureCache.h"

#include "engine/render/Sprite.h"

namespace df {

using Look = DrawList::Look;

namespace {

void Recolour(std::span<Pixel> pixels, Look look) {
  if (look == Look::Plain) return;
  for (Pixel& pixel : pixels) pixel = look == Look::Gray ? pixel.Gray() : Pixel{255, 255, 255, pixel.a};
}

}  // namespace

std::optional<SDL_Texture*> TextureCache::Find(const TextureRef& texture, Look look) {
  const Copy* copy = nullptr;
  if (texture.page >= 0) {
    copy = &CopyOfPage(texture.page, look);
  } else if (texture.dynamic) {
    copy = &CopyOf(*texture.dynamic, look);
  } else if (texture == TextureRef()) {
    return nullptr;
  }
  return copy && copy->texture ? std::optional(copy->texture.get()) : std::nullopt;
}

void TextureCache::BeginPicture() {
  ++_picture;
  std::erase_if(_dynamic, [](const auto& entry) { return !entry.first.first.alive(); });
  // A page goes with all its looks, and only once none of them is drawn: making a look again means reading
  // the whole page, which would stall the game at the next hit flash. A page that failed to load keeps its
  // empty copy, so that the failure is logged only once.
  std::erase_if(_pages, [this](const auto& entry) {
    return entry.second.texture && _picture - _pageLastDrawn[entry.first.first] > kPicturesBeforeLettingGo;
  });
}

const TextureCache::Copy& TextureCache::CopyOfPage(int page, Look look) {
  const auto [entry, isNew] = _pages.try_emplace({page, look});
  Copy& copy = entry->second;
  _pageLastDrawn[page] = _picture;
  if (isNew) {
    Guarded("atlas page", [&] {
      // Straight from the decoder, which spares a copy of the whole page.
      const auto surface = LoadRgbaSurface(Sprites::pages()[page].file);
      auto* const rows = static_cast<std::byte*>(surface->pixels);
      for (int y = 0; y < surface->h; ++y)
        Recolour(
            {reinterpret_cast<Pixel*>(rows + std::ptrdiff_t{y} * surface->pitch), std::size_t(surface->w)},
            look);
      Upload(copy, surface->w, surface->h, surface->pixels, surface->pitch);
    });
  }
  return copy;
}

const TextureCache::Copy& TextureCache::CopyOf(const DynamicTexture& source, Look look) {
  Copy& copy = _dynamic[{source.objectId(), look}];
  if (std::exchange(copy.revision, source.revision()) != source.revision()) {
    Guarded("dynamic texture", [&] {
      const int pitch = source.width() * int{sizeof(Pixel)};
      if (look == Look::Plain)
        return Upload(copy, source.width(), source.height(), source.pixels().data(), pitch);
      std::vector<Pixel> recoloured(source.pixels().begin(), source.pixels().end());
      Recolour(recoloured, look);
      Upload(copy, source.width(), source.height(), recoloured.data(), pitch);
    });
  }
  return copy;
}

void TextureCache::Upload(Copy& copy, int width, int height, const void* pixels, int pitch) {
  if (!copy.texture) {
    copy.texture =
        Checked(SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height),
                "make a texture");
    SDL_SetTextureBlendMode(copy.texture.get(), SDL_BLENDMODE_BLEND);
  }
  SDL_UpdateTexture(copy.texture.get(), nullptr, pixels, pitch);
}

}  // namespace df
