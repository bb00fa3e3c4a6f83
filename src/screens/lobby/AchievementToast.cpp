#include "screens/lobby/AchievementToast.h"

#include "core/assets/SimpleAssetDB.h"
#include "data/tables/ResourceAchievement.h"
#include "engine/scene/Fields.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "screens/widgets/NoticeTurns.h"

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
  if (!ResourceAchievement::Get(id)) return;
  _queue.Add(id);
  Pump();
}

void AchievementToast::Update() {
  Pump();
}

void AchievementToast::Pump() {
  _queue.Pump(
      *this,
      [this] {
        _sequence.Kill();
        canvasGroup->alpha = 0;
      },
      [this](int id) { ShowAward(*ResourceAchievement::Get(id)); });
}

void AchievementToast::ShowAward(const ResourceAchievement& row) {
  iconImage->sprite = SimpleAssetDB::GetSprite(row.sprite);
  nameText->text = row.name;
  canvasGroup->alpha = 0;
  rectTransform->SetAnchoredPosition(kOffstage);
  _sequence = Tweens::Sequence(*this)
                  .Append(Tweens::MoveAnchored(*rectTransform, Vec2(0, kOffstage.y), kSlideInTime))
                  .Join(Tweens::Fade(*canvasGroup, 1, kFadeInTime))
                  .AppendInterval(kHoldTime)
                  .Append(Tweens::MoveAnchored(*rectTransform, kOffstage, kLeaveTime))
                  .Append(Tweens::Fade(*canvasGroup, 0, kLeaveTime))
                  .OnComplete(Owned([this] { _queue.Done(*this); }));
}

}  // namespace df
