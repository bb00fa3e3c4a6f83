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

/// Left of the screen, a little below the energy counter and the countdown, so that it slides in clear of
/// them.
const Vec2 kOffstage{-300, -110};
constexpr float kSlideInTime = 0.4f;
constexpr float kFadeInTime = 0.1f;
constexpr float kHoldTime = 2;
constexpr float kLeaveTime = 0.3f;

}  // namespace

void AchievementToast::Describe(Fields& fields) {
  fields("rectTransform", rectTransform);
  fields("canvasGroup", canvasGroup);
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
  rectTransform->SetAnchoredPosition(kOffstage);
  return Tweens::Sequence(*this)
      .Append(Tweens::MoveAnchored(*rectTransform, Vec2(0, kOffstage.y), kSlideInTime))
      .Join(Tweens::Fade(*canvasGroup, 1, kFadeInTime))
      .AppendInterval(kHoldTime)
      .Append(Tweens::MoveAnchored(*rectTransform, kOffstage, kLeaveTime))
      .Append(Tweens::Fade(*canvasGroup, 0, kLeaveTime));
}

}  // namespace df
