#pragma once

#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "engine/base/Math.h"
#include "engine/base/TextCodec.h"

namespace df {

/// One baked image that many sprites share. Its alpha is straight, not premultiplied.
struct AtlasPage {
  std::filesystem::path file;
  Vec2 pixelSize;
};

/// A named picture. Sprites never change and last as long as the process, so plain pointers to them may be
/// kept.
struct Sprite {
  /// The edges that keep their size when the sprite is sliced, in units.
  struct Border {
    float left = 0, top = 0, right = 0, bottom = 0;
  };

  std::string name;
  /// In world or interface units.
  Vec2 size;
  /// As a fraction of the size: (0, 0) is the bottom left corner and (1, 1) the top right one.
  Vec2 pivot;
  Border border;
  /// An index into Sprites::pages().
  int page = 0;
  /// Texture coordinates, which run downwards: `min` is the picture's top left corner.
  Bounds uv;

  /// The rectangle it covers with its pivot at the origin.
  Bounds bounds() const { return {-pivot * size, (Vec2(1) - pivot) * size}; }
};

/// The sprites of one sheet, or of several sheets that give the same atlas name.
struct SpriteAtlas {
  std::string name;
  std::map<std::string, const Sprite*, std::less<>> sprites;

  /// Null when this atlas has no such sprite.
  const Sprite* GetSprite(std::string_view spriteName) const;
};

/// What the build baked from content/Art. The lookups give null for an unknown name.
namespace Sprites {

const Sprite* Find(std::string_view name);
const SpriteAtlas* FindAtlas(std::string_view name);
std::span<const AtlasPage> pages();

}  // namespace Sprites

/// A sprite is written as its name, and none as the empty text.
template <>
struct TextCodec<const Sprite*> {
  static const Sprite* Parse(std::string_view text);
  static std::string Format(const Sprite* sprite) { return sprite ? sprite->name : ""; }
};

template <>
struct TextCodec<const SpriteAtlas*> {
  static const SpriteAtlas* Parse(std::string_view text);
  static std::string Format(const SpriteAtlas* atlas) { return atlas ? atlas->name : ""; }
};

}  // namespace df
