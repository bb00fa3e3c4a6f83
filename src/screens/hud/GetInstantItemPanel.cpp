/*
 * Shows obtained items as notices that fade in, hold and fade out. Show only queues the row;
 * Present fills the widgets when the item's turn comes and returns the tween that plays it.
 */
#include "screens/hud/GetInstantItemPanel.h"

#include "core/text/Localizer.h"
#include "data/tables/ResourceEquipment.h"
#include "engine/scene/Fields.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace df {
namespace {

constexpr float kFadeInTime = 0.5f;
constexpr float kHoldTime = 2;
constexpr float kFadeOutTime = 0.3f;

}  // namespace

void GetInstantItemPanel::Describe(Fields& fields) {
  fields("canvasGroup", canvasGroup);
  fields("places", places);
  fields("itemName", itemName);
  fields("itemDesc", itemDesc);
  fields("itemIcon", itemIcon);
}

void GetInstantItemPanel::Show(const ResourceEquipment& resEquipment) {
  // The queue holds the address, not a copy, so the row must outlive its turn.
  Enqueue(&resEquipment);
}

// All items share one set of widgets; filling them any earlier would overwrite the notice on
// screen.
Tween GetInstantItemPanel::Present(const ResourceEquipment* const& item) {
  itemIcon->sprite = item->GetIconSprite(1);
  itemName->text = LocalizerUtility::L(item->name);
  itemDesc->text = item->GetDesc(1);
  // One notice takes 2.8 seconds: 0.5 in, 2 held and 0.3 out.
  return Tweens::Sequence(*this)
      .Append(Tweens::Fade(*canvasGroup, 1, kFadeInTime))
      .AppendInterval(kHoldTime)
      .Append(Tweens::Fade(*canvasGroup, 0, kFadeOutTime));
}

}  // namespace df
