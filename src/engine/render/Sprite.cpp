/*
 * Reads the baked index of pages, sprites and atlases from XML when it is first needed, and
 * answers lookups from memory after that. One pass over the document fills all three collections,
 * and the atlases point into the sprite map. An unknown name gives null in the lookups; the text
 * codecs turn that into an Error unless the text is empty.
 */
#include "engine/render/Sprite.h"

#include <pugixml.hpp>

#include "engine/base/Content.h"
#include "engine/base/Error.h"

namespace df {
namespace {

// The transparent std::less<> lets find take a string_view without building a string first.
template <class T>
using ByName = std::map<std::string, T, std::less<>>;

template <class T>
const T* Lookup(const ByName<T>& items, std::string_view name) {
  const auto found = items.find(name);
  return found == items.end() ? nullptr : &found->second;
}

// An attribute that is absent reads as 0.
Vec2 ReadPair(pugi::xml_node node, const char* x, const char* y) {
  return {node.attribute(x).as_float(), node.attribute(y).as_float()};
}

/// The contents of the index that tools/atlas writes.
struct SpriteIndex {
  std::vector<AtlasPage> pages;
  ByName<Sprite> sprites;
  ByName<SpriteAtlas> atlases;

  SpriteIndex() {
    const auto folder = Content::BakedFolder() / "Art";
    const auto file = folder / "Sprites.xml";
    pugi::xml_document document;
    if (const auto result = document.load_file(file.c_str()); !result) {
      throw Error("{}: {}", file.string(), result.description());
    }
    for (const auto page : document.document_element()) {
      // The page has to be added before its sprites, because AddToLastPage takes the page's size
      // and index from the end of `pages`.
      pages.push_back({folder / page.attribute("file").value(), ReadPair(page, "w", "h")});
      for (const auto sprite : page) AddToLastPage(sprite);
    }
  }

  void AddToLastPage(pugi::xml_node node) {
    const std::string name = node.attribute("name").value();
    const Vec2 corner = ReadPair(node, "x", "y");
    const Vec2 pageSize = pages.back().pixelSize;
    const auto edge = [node](const char* side) { return node.attribute(side).as_float(); };
    // A std::map never moves its elements, so atlases can keep this address while more sprites are
    // added. A repeated name overwrites the sprite in place. For the texture coordinates, a
    // picture of 128x128 pixels at (256, 128) on a 1024x512 page runs from (0.25, 0.25) to (0.375,
    // 0.5); its size in units is read separately.
    const Sprite& sprite = sprites[name] = {
        .name = name,
        .size = ReadPair(node, "width", "height"),
        .pivot = ReadPair(node, "pivotX", "pivotY"),
        .border = {edge("left"), edge("top"), edge("right"), edge("bottom")},
        .page = static_cast<int>(pages.size()) - 1,
        .uv = {corner / pageSize, (corner + ReadPair(node, "w", "h")) / pageSize},
    };

    const std::string atlasName = node.attribute("atlas").value();
    // The first sprite that names an atlas creates it, and later ones join it, even from another
    // page.
    SpriteAtlas& atlas = atlases[atlasName];
    atlas.name = atlasName;
    atlas.sprites[name] = &sprite;
  }
};

const SpriteIndex& Index() {
  // Built by the first call. If reading fails, the exception leaves the static uninitialised and
  // the next call tries again.
  static const SpriteIndex index;
  return index;
}

}  // namespace

const Sprite* SpriteAtlas::GetSprite(std::string_view spriteName) const {
  // The map's values are themselves pointers, so Lookup returns a pointer to a pointer, or null.
  const auto* found = Lookup(sprites, spriteName);
  return found ? *found : nullptr;
}

const Sprite* Sprites::Find(std::string_view name) {
  return Lookup(Index().sprites, name);
}

const SpriteAtlas* Sprites::FindAtlas(std::string_view name) {
  return Lookup(Index().atlases, name);
}

std::span<const AtlasPage> Sprites::pages() {
  return Index().pages;
}

const Sprite* TextCodec<const Sprite*>::Parse(std::string_view text) {
  const Sprite* sprite = Sprites::Find(text);
  if (!sprite && !text.empty()) throw Error("there is no sprite \"{}\"", text);
  return sprite;
}

const SpriteAtlas* TextCodec<const SpriteAtlas*>::Parse(std::string_view text) {
  const SpriteAtlas* atlas = Sprites::FindAtlas(text);
  if (!atlas && !text.empty()) throw Error("there is no atlas \"{}\"", text);
  return atlas;
}

}  // namespace df
