/*
 * Draws one set badge from its id, item count and level. The level picks a row of the look table,
 * which decides the icon's letter, the glow and the animation speed.
 */
#include "screens/abilities/SetEffectItem.h"

#include <array>

#include "core/assets/SimpleAssetDB.h"
#include "core/widgets/SimpleImageAnimation.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/abilities/StarRow.h"

namespace df {
namespace {

struct LevelLook {
  char iconPostfix;
  bool glows;
  float glowScale;
  float frameTime;
};

// Indexed by level. Levels 1 and 2 share the letter b and differ by the glow; level 3 has its own
// letter, a larger glow and faster frames.
constexpr std::array<LevelLook, 4> kLevelLooks = {{
    {'a', false, 1, 0.075f},
    {'b', false, 1, 0.075f},
    {'b', true, 1.5f, 0.075f},
    {'c', true, 2, 0.05f},
}};
constexpr int kGlowFrames = 6;

}  // namespace

void SetEffectItem::Describe(Fields& fields) {
  fields("effectTransform", effectTransform);
  fields("effectAnim", effectAnim);
  fields("icon", icon);
  fields("countText", countText);
  fields("countBox", countBox);
  fields("stars", stars);
  fields("type", type);
}

void SetEffectItem::Set(int id, int count, int level) {
  // A level outside 0 to 3 throws here, before anything on the badge has changed.
  const LevelLook& look = kLevelLooks.at(level);
  countText->text = std::to_string(count);
  // The id is padded to two digits: id 3 at level 2 loads Set_03b, and its glow frames run from
  // Set_Effect_03_0 to Set_Effect_03_5.
  icon->sprite = SimpleAssetDB::GetSprite(fmt::format("Set_{:02}{}", id, look.iconPostfix));

  effectTransform->SetActive(look.glows);
  effectTransform->SetScale(look.glowScale);
  effectAnim->sprites.clear();
  for (int frame = 0; frame < kGlowFrames; ++frame)
    effectAnim->sprites.push_back(SimpleAssetDB::GetSprite(fmt::format("Set_Effect_{:02}_{}", id, frame)));
  effectAnim->interval = look.frameTime;
  effectAnim->Play();

  ShowStarRow(stars, level, level, level);
}

}  // namespace df
