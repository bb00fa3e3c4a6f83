#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"

namespace df {

/// Assets by exact name; a lookup gives null for an unknown one.
///
/// The lists of the scene's registry are searched first, in order. Whatever they do not name is looked up in
/// the content folder, so an asset need not be listed to be found.
class SimpleAssetDB : public Component {
 public:
  static inline Handle<SimpleAssetDB> Instance;

  std::vector<Handle<Node>> characters;
  std::vector<const Sprite*> sprites;
  std::vector<const Sprite*> mapObjectSprites;
  std::vector<Handle<Node>> templates;
  std::vector<const AudioClip*> audioClips;
  std::vector<Material> materials;
  std::vector<const SpriteAtlas*> spriteAtlases;

  /// A unit's body.
  static Node* GetCharacter(std::string_view name);
  static Node* GetTemplate(std::string_view name);
  static const Sprite* GetSprite(std::string_view name);
  static const Sprite* GetMapObjectSprite(std::string_view name);
  static const Sprite* GetMapObjectSpriteFromAtlas(std::string_view name);
  static const SpriteAtlas* GetAtlas(std::string_view name);
  static std::optional<Material> GetMaterial(std::string_view name);
  static const AudioClip* GetAudioClip(std::string_view name);

  void Describe(Fields& fields) override;
  void Awake() override { Instance = this; }
};

}  // namespace df
