#pragma once

#include "core/assets/SimpleAssetDB.h"
#include "engine/render/Sprite.h"

namespace df {

/// A sprite that a row names in one of the asset registry's atlases; null when either is missing.
inline const Sprite* AtlasSprite(std::string_view atlasName, std::string_view spriteName) {
  const SpriteAtlas* atlas = SimpleAssetDB::GetAtlas(atlasName);
  return atlas ? atlas->GetSprite(spriteName) : nullptr;
}

}  // namespace df
