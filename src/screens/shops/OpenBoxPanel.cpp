/*
 * Animates a box from idle bouncing to a revealed reward. Show resets everything and starts the
 * endless bounce, the first OnClickBox swaps it for a shake, and partway through the shake Flash
 * covers the exchange of box and reward in white. The sequences are tied to this component, so
 * Show and Close can stop them together, whatever stage they have reached.
 */
#include "screens/shops/OpenBoxPanel.h"

#include "core/text/Localizer.h"
#include "core/utility/RandomChoice.h"
#include "data/tables/ResourceItem.h"
#include "engine/scene/Fields.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

namespace df {
namespace {

// Two hops, the second lower. Four moves of 0.1 s and the 0.6 s pause make a cycle of one second.
constexpr float kBounceHeights[] = {25, 0, 15, 0};
constexpr float kBounceTime = 0.1f;
constexpr float kBouncePause = 0.6f;

constexpr int kShakes = 21;
// The flash starts after 11 shakes, at 0.55 s, and needs 0.5 s to turn white. That is 1.05 s, just
// when the 21 shakes of 0.05 s end, so the box is swapped as it comes to rest.
constexpr int kShakesBeforeFlash = 11;
constexpr int kShakeRange = 20;
constexpr float kShakeTime = 0.05f;

constexpr float kFlashFadeTime = 0.5f;
constexpr float kFlashHoldTime = 0.2f;

}  // namespace

void OpenBoxPanel::Describe(Fields& fields) {
  fields("box", box);
  fields("white", white);
  fields("comment", comment);
  fields("rewardBox", rewardBox);
  fields("rewardIcon", rewardIcon);
  fields.Operation("Show", &OpenBoxPanel::Show);
  fields.Operation("Close", &OpenBoxPanel::Close);
  fields.Operation("OnClickBox", &OpenBoxPanel::OnClickBox);
}

void OpenBoxPanel::Show() {
  // Reopening partway through must also stop a shake or flash, whose callbacks would otherwise
  // show the reward on the fresh box.
  Tweens::Kill(*this);
  _opened = false;
  node().SetActive(true);
  white->node().SetActive(false);
  SetRewardShown(false);

  box->rect().SetAnchoredPosition(Vec2(0));
  _idleSequence = Tweens::Sequence(*this);
  for (const float height : kBounceHeights) {
    _idleSequence.Append(Tweens::MoveAnchored(box->rect(), {0, height}, kBounceTime));
  }
  _idleSequence.AppendInterval(kBouncePause).SetLoops(Tween::kForever);
}

void OpenBoxPanel::Close() {
  Tweens::Kill(*this);
  node().SetActive(false);
}

void OpenBoxPanel::OnClickBox() {
  // Further taps are ignored until Show resets the flag.
  if (std::exchange(_opened, true)) return;
  // The bounce loops forever and moves the same rectangle as the shake, so it has to stop first.
  _idleSequence.Kill();
  const Tween shaking = Tweens::Sequence(*this);
  for (int shake = 1; shake <= kShakes; ++shake) {
    shaking.Append(RandomMoveTween(kShakeRange));
    if (shake == kShakesBeforeFlash) shaking.AppendCallback(Owned([this] { Flash(); }));
  }
}

Tween OpenBoxPanel::RandomMoveTween(int range) {
  const auto offset = [range] { return static_cast<float>(Random::Range(-range, range)); };
  // Each target is measured from the box's resting point and not from its last position, so the
  // shakes do not drift.
  return Tweens::MoveAnchored(box->rect(), Vec2{offset(), offset()}, kShakeTime);
}

void OpenBoxPanel::Flash() {
  white->color.a = 0;
  white->node().SetActive(true);
  Tweens::Sequence(*this)
      .Append(Tweens::Fade(*white, 1, kFlashFadeTime))
      .AppendCallback(Owned([this] { SetRewardShown(true); }))
      .AppendInterval(kFlashHoldTime)
      .Append(Tweens::Fade(*white, 0, kFlashFadeTime))
      .OnComplete(Owned([this] { white->node().SetActive(false); }));
}

void OpenBoxPanel::SetRewardShown(bool shown) {
  box->node().SetActive(!shown);
  rewardBox->SetActive(shown);
  comment->text = LocalizerUtility::L(shown ? "아이템 획득!" : "상자를 열어보세요");
}

const ResourceItem* OpenBoxPanel::GetRandomItem() {
  const auto items = ResourceItem::GetAll();
  // Picking needs at least one entry, so an empty table is answered with null.
  return items.empty() ? nullptr : Utility::Pick(items);
}

}  // namespace df
