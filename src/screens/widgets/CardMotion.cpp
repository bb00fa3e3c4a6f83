/*
 * Drives a card's scale through a single tween slot: each new movement kills the one before it, so
 * a press during the pop-in never has two tweens pulling at the scale.
 */
#include "screens/widgets/CardMotion.h"

#include "core/Constants.h"
#include "engine/audio/Audio.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"

namespace df {
namespace {

constexpr float kStartScale = 0.3f;
constexpr float kOvershootScale = 1.1f;
constexpr float kGrowTime = 0.3f;
constexpr float kSettleTime = 0.1f;
constexpr float kPressedScale = 0.9f;
constexpr float kPressTime = 0.05f;

}  // namespace

void CardMotion::PopIn(Node& card, float delay) {
  card.SetActive(true);
  _tweenSequence.Kill();
  // A delayed card waits at zero until the callback lifts it to 0.3 at the end of the interval; an
  // undelayed one starts at 0.3 in this very frame.
  card.SetScale(delay > 0 ? 0 : kStartScale);
  _tweenSequence =
      Tweens::Sequence(card)
          .AppendInterval(delay)
          .AppendCallback(Unowned([dealt = Handle<Node>(&card)] { dealt->SetScale(kStartScale); }))
          .Append(Tweens::Scale(card, kOvershootScale, kGrowTime))
          .Append(Tweens::Scale(card, 1.f, kSettleTime));
}

void CardMotion::Press(Node& card) {
  Audio::Play(Constants::Sound::Click);
  ScaleTo(card, kPressedScale);
}

void CardMotion::Release(Node& card) {
  ScaleTo(card, 1);
}

void CardMotion::ScaleTo(Node& card, float scale) {
  _tweenSequence.Kill();
  _tweenSequence = Tweens::Scale(card, scale, kPressTime);
}

}  // namespace df
