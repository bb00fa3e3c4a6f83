/*
 * Queues achievement announcements and plays each as a card that slides in, waits and leaves. Show
 * lets only ids with a table row into the queue, which is why Present dereferences its lookup
 * without a check. Present fills in the card and returns the tween of its whole appearance.
 */
#include "screens/lobby/AchievementToast.h"

#include "core/assets/SimpleAssetDB.h"
#include "data/tables/ResourceAchievement.h"
#include "engine/scene/Fields.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

namespace df {
namespace {

constexpr float kSlideInTime = 0.4f;
constexpr float kFadeInTime = 0.1f;
constexpr float kHoldTime = 2;
constexpr float kLeaveTime = 0.3f;

}  // namespace

void AchievementToast::Describe(Fields& fields) {
  fields("rectTransform", rectTransform);
  fields("canvasGroup", canvasGroup);
  fields("places", places);
  fields("iconImage", iconImage);
  fields("nameText", nameText);
}

void AchievementToast::Show(int id) {
  if (ResourceAchievement::Get(id)) Enqueue(id);
}

Tween AchievementToast::Present(const int& id) {
  const ResourceAchievement& row = *ResourceAchievement::Get(id);
  iconImage->sprite = SimpleAssetDB::GetSprite(row.sprite);
  nameText->text = row.name;
  // It slides in from the edge of the screen that its place stands at.
  const Vec2 place = rectTransform->anchoredPosition();
  const float side = rectTransform->anchorMin().x < 0.5f ? -1.f : 1.f;
  // An anchor at x 0 gives side -1, so a card 300 wide resting at x 20 starts from -280.
  const Vec2 offstage = place + Vec2(side * rectTransform->size().x, 0);
  rectTransform->SetAnchoredPosition(offstage);
  // The fade-in runs alongside the slide, the fade-out only after the card has slid away: 0.4 + 2
  // + 0.3 + 0.3 makes 3 seconds.
  return Tweens::Sequence(*this)
      .Append(Tweens::MoveAnchored(*rectTransform, place, kSlideInTime))
      .Join(Tweens::Fade(*canvasGroup, 1, kFadeInTime))
      .AppendInterval(kHoldTime)
      .Append(Tweens::MoveAnchored(*rectTransform, offstage, kLeaveTime))
      .Append(Tweens::Fade(*canvasGroup, 0, kLeaveTime));
}

}  // namespace df
