#include "screens/hud/GetInstantItemPanel.h"

#include "core/text/Localizer.h"
#include "data/tables/ResourceEquipment.h"
#include "engine/scene/Fields.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/FadeGroup.h"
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
  fields("itemName", itemName);
  fields("itemDesc", itemDesc);
  fields("itemIcon", itemIcon);
}

void GetInstantItemPanel::Show(const ResourceEquipment& resEquipment) {
  _waitQueue.push_back(&resEquipment);
  if (!_showing) ShowNext();
}

void GetInstantItemPanel::ShowNext() {
  _showing = !_waitQueue.empty();
  if (!_showing) return;
  const ResourceEquipment& item = *_waitQueue.front();
  _waitQueue.pop_front();

  node().SetActive(true);
  itemIcon->sprite = item.GetIconSprite(1);
  itemName->text = LocalizerUtility::L(item.name);
  itemDesc->text = item.GetDesc(1);
  canvasGroup->alpha = 0;
  Tweens::Sequence(*this)
      .Append(Tweens::Fade(*canvasGroup, 1, kFadeInTime))
      .AppendInterval(kHoldTime)
      .Append(Tweens::Fade(*canvasGroup, 0, kFadeOutTime))
      .OnComplete(Owned([this] { ShowNext(); }));
}

}  // namespace df
