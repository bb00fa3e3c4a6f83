#pragma once

#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/FadeGroup.h"
#include "units/equipment/EquipmentManager.h"

/// The glimpse of an outcome that some equipment gives before the player commits to it.
namespace df::Preview {

inline bool IsEquipped() {
  return EquipmentManager::Instance().GetValueSum("PreviewBox") > 0;
}

inline void FadeIn(FadeGroup& panel) {
  constexpr float kFadeTime = 1;
  Tweens::Kill(panel);
  panel.node().SetActive(true);
  panel.alpha = 0;
  Tweens::Fade(panel, 1, kFadeTime);
}

}  // namespace df::Preview
