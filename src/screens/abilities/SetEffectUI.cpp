/*
 * Fills a banner from one equipment row and plays it once: in with a rise, then out. Show does all
 * the work and ends in Hide, which its sequence calls on completion. That sequence is kept, so a
 * second Show can stop the first before it resets the alpha and the position they share.
 */
#include "screens/abilities/SetEffectUI.h"

#include "core/assets/SimpleAssetDB.h"
#include "core/utility/Interface.h"
#include "engine/base/Enum.h"
#include "engine/scene/Fields.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "screens/abilities/SetEffectItem.h"

namespace df {
namespace {

constexpr Vec2 kStart{0, -240};
constexpr Vec2 kEnd{0, -180};
constexpr float kRiseTime = 2.5f;
constexpr float kFadeTime = 0.5f;

/// Slows down along a quarter circle.
Tween Rise(UiRect& rect) {
  // Halfway in time the factor is sqrt(0.5 * 1.5), about 0.87, so the banner is already near y =
  // -188 on its way from -240 to -180.
  const auto show = [&rect](float t) {
    rect.SetAnchoredPosition(LerpUnclamped(kStart, kEnd, std::sqrt(t * (2 - t))));
  };
  return Tweens::Custom(
             rect, kRiseTime, [] {}, show)
      .SetEase(Ease::Linear);
}

}  // namespace

void SetEffectUI::Describe(Fields& fields) {
  fields("group", group);
  fields("rectTransform", rectTransform);
  fields("logoImage", logoImage);
  fields("setText", setText);
  fields("setItem", setItem);
  fields.Operation("Show", &SetEffectUI::Show);
}

void SetEffectUI::Show(int item) {
  const ResourceEquipment* row = ResourceEquipment::Get(item);
  // An unknown item changes nothing, so a banner that is still up plays on.
  if (!row) return;
  node().SetActive(true);
  Utility::SetSprite(*logoImage, SimpleAssetDB::GetSprite(fmt::format("Logo_{}c", EnumName(row->type))),
                     true);
  setText->text = row->GetDesc(1);
  setItem->Set(static_cast<int>(row->type), 0, static_cast<int>(row->level));
  setItem->countBox->SetActive(false);

  // A running sequence would go on writing over the reset values, and its end would hide the new
  // banner.
  _sequence.Kill();
  group->alpha = 0;
  rectTransform->SetAnchoredPosition(kStart);
  // The rise outlasts the fade that it is joined to, so the fade out starts after 2.5 seconds and
  // Hide follows at 3.
  _sequence = Tweens::Sequence(*this)
                  .Append(Tweens::Fade(*group, 1, kFadeTime))
                  .Join(Rise(*rectTransform))
                  .Append(Tweens::Fade(*group, 0, kFadeTime))
                  .OnComplete(Owned([this] { Hide(); }));
}

void SetEffectUI::Hide() {
  node().SetActive(false);
}

}  // namespace df
