#include "engine/window/TextureCache.h"

#include "engine/render/Sprite.h"
#include "engine/window/Picture.h"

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
  // A page that failed to load keeps its empty copy, so that the failure is logged only once.
  std::erase_if(_pages, [this](const auto& entry) {
    return entry.second.texture && _picture - entry.second.lastDrawn > kPicturesBeforeLettingGo;
  });
}

const TextureCache::Copy& TextureCache::CopyOfPage(int page, Look look) {
  const auto [entry, isNew] = _pages.try_emplace({page, look});
  Copy& copy = entry->second;
  copy.lastDrawn = _picture;
  if (isNew) {
    Guarded("atlas page", [&] {
      Picture picture = Picture::Load(Sprites::pages()[page].file);
      Recolour(picture.pixels, look);
      Upload(copy, picture.width, picture.height, picture.pixels);
    });
  }
  return copy;
}

const TextureCache::Copy& TextureCache::CopyOf(const DynamicTexture& source, Look look) {
  Copy& copy = _dynamic[{source.objectId(), look}];
  if (std::exchange(copy.revision, source.revision()) != source.revision()) {
    Guarded("dynamic texture", [&] {
      if (look == Look::Plain) return Upload(copy, source.width(), source.height(), source.pixels());
      std::vector<Pixel> recoloured(source.pixels().begin(), source.pixels().end());
      Recolour(recoloured, look);
      Upload(copy, source.width(), source.height(), recoloured);
    });
  }
  return copy;
}

void TextureCache::Upload(Copy& copy, int width, int height, std::span<const Pixel> pixels) {
  if (!copy.texture) {
    copy.texture =
        Checked(SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height),
                "make a texture");
    SDL_SetTextureBlendMode(copy.texture.get(), SDL_BLENDMODE_BLEND);
  }
  SDL_UpdateTexture(copy.texture.get(), nullptr, pixels.data(), width * sizeof(Pixel));
}

}  // namespace df
