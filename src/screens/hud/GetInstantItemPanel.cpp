#include "screens/hud/GetInstantItemPanel.h"

#include "core/text/Localizer.h"
#include "data/tables/ResourceEquipment.h"
#include "engine/scene/Fields.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/widgets/NoticeTurns.h"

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
  _queue.Add(&resEquipment);
  // It stays on at no opacity between notices, so that it can wait for its turn.
  node().SetActive(true);
  Pump();
}

void GetInstantItemPanel::Update() {
  Pump();
}

void GetInstantItemPanel::Pump() {
  _queue.Pump(
      *this,
      [this] {
        _sequence.Kill();
        canvasGroup->alpha = 0;
      },
      [this](const ResourceEquipment* item) { ShowItem(*item); });
}

void GetInstantItemPanel::ShowItem(const ResourceEquipment& item) {
  itemIcon->sprite = item.GetIconSprite(1);
  itemName->text = LocalizerUtility::L(item.name);
  itemDesc->text = item.GetDesc(1);
  canvasGroup->alpha = 0;
  _sequence = Tweens::Sequence(*this)
                  .Append(Tweens::Fade(*canvasGroup, 1, kFadeInTime))
                  .AppendInterval(kHoldTime)
                  .Append(Tweens::Fade(*canvasGroup, 0, kFadeOutTime))
                  .OnComplete(Owned([this] { _queue.Done(*this); }));
}

}  // namespace df
