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
  _waitQueue.push_back(&resEquipment);
  // It stays on at no opacity between notices, so that it can wait for its turn.
  node().SetActive(true);
  if (!_showing && NoticeTurns::Take(*this)) ShowNext();
}

void GetInstantItemPanel::Update() {
  if (_showing && NoticeTurns::Dimmed()) {
    // It comes again, whole, once the screen is clear.
    _sequence.Kill();
    canvasGroup->alpha = 0;
    _waitQueue.push_front(_shown);
    Finish();
  }
  if (!_showing && !_waitQueue.empty() && NoticeTurns::Take(*this)) ShowNext();
}

void GetInstantItemPanel::ShowNext() {
  _showing = true;
  _shown = _waitQueue.front();
  _waitQueue.pop_front();

  itemIcon->sprite = _shown->GetIconSprite(1);
  itemName->text = LocalizerUtility::L(_shown->name);
  itemDesc->text = _shown->GetDesc(1);
  canvasGroup->alpha = 0;
  _sequence = Tweens::Sequence(*this)
                  .Append(Tweens::Fade(*canvasGroup, 1, kFadeInTime))
                  .AppendInterval(kHoldTime)
                  .Append(Tweens::Fade(*canvasGroup, 0, kFadeOutTime))
                  .OnComplete(Owned([this] { Finish(); }));
}

void GetInstantItemPanel::Finish() {
  _showing = false;
  NoticeTurns::Give(*this);
}

}  // namespace df
