/*
 * Sets a row of star images by place: `max` decides which are active, `count` which are filled.
 */
#include "screens/abilities/StarRow.h"

#include "core/assets/SimpleAssetDB.h"
#include "engine/ui/Image.h"

namespace df {

void ShowStarRow(const std::vector<Handle<Image>>& stars, int levelType, int count, int max) {
  for (int i = 0; i < std::ssize(stars); ++i) {
    stars[i]->node().SetActive(i < max);
    // With a `levelType` of 3, filled places take "Star_03" and the rest "Star_00".
    stars[i]->sprite = SimpleAssetDB::GetSprite(fmt::format("Star_{:02}", i < count ? levelType : 0));
  }
}

}  // namespace df
