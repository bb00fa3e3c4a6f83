/*
 * Resolves names by walking a list of the registered instance and then asking a content finder.
 * Most getters only choose the list and the finder for one shared template; materials and sprites
 * within atlases need loops of their own. `Awake` registers the instance, and without one the
 * lookups go straight to the content finders.
 */
#include "core/assets/SimpleAssetDB.h"

#include "engine/scene/Fields.h"
#include "engine/templates/Templates.h"

namespace df {
namespace {

// `list` is a pointer to a member, so one body serves vectors of handles and of plain pointers.
template <class Entry, class Asset>
Asset* Lookup(std::vector<Entry> SimpleAssetDB::*list, std::string_view name,
              Asset* (*findInContent)(std::string_view)) {
  if (const SimpleAssetDB* registry = SimpleAssetDB::Instance) {
    for (Asset* asset : registry->*list) {
      // Empty entries are skipped, and the first of several equal names wins.
      if (asset && asset->name == name) return asset;
    }
  }
  return findInContent(name);
}

}  // namespace

Node* SimpleAssetDB::GetCharacter(std::string_view name) {
  return Lookup(&SimpleAssetDB::characters, name, Templates::Find);
}

Node* SimpleAssetDB::GetTemplate(std::string_view name) {
  return Lookup(&SimpleAssetDB::templates, name, Templates::Find);
}

const Sprite* SimpleAssetDB::GetSprite(std::string_view name) {
  return Lookup(&SimpleAssetDB::sprites, name, Sprites::Find);
}

const Sprite* SimpleAssetDB::GetMapObjectSprite(std::string_view name) {
  return Lookup(&SimpleAssetDB::mapObjectSprites, name, Sprites::Find);
}

const Sprite* SimpleAssetDB::GetMapObjectSpriteFromAtlas(std::string_view name) {
  // The instance is tested in the loop condition, before its list is touched. The first atlas that
  // has the sprite wins.
  for (std::size_t i = 0; Instance && i < Instance->spriteAtlases.size(); ++i) {
    const SpriteAtlas* atlas = Instance->spriteAtlases[i];
    if (const Sprite* sprite = atlas ? atlas->GetSprite(name) : nullptr) return sprite;
  }
  return Sprites::Find(name);
}

const SpriteAtlas* SimpleAssetDB::GetAtlas(std::string_view name) {
  return Lookup(&SimpleAssetDB::spriteAtlases, name, Sprites::FindAtlas);
}

// Materials are listed by value, so the caller gets a copy and not a pointer into the vector.
std::optional<Material> SimpleAssetDB::GetMaterial(std::string_view name) {
  if (Instance) {
    const auto listed = std::ranges::find(Instance->materials, name, &Material::name);
    if (listed != Instance->materials.end()) return *listed;
  }
  return Material::Find(name);
}

const AudioClip* SimpleAssetDB::GetAudioClip(std::string_view name) {
  return Lookup(&SimpleAssetDB::audioClips, name, AudioClip::Find);
}

void SimpleAssetDB::Describe(Fields& fields) {
  fields("characters", characters);
  fields("sprites", sprites);
  fields("mapObjectSprites", mapObjectSprites);
  fields("templates", templates);
  fields("audioClips", audioClips);
  fields("materials", materials);
  fields("spriteAtlases", spriteAtlases);
}

}  // namespace df
