/*
 * Carries a panel through its fade in, its time on screen and its fade out. FadeIn starts a new
 * opening, and CloseThen ends it at once, though the node stays active until the fade is over. The
 * blur belongs to whichever panel opened last, kept in _front.
 */
#include "online/screens/OnlinePanel.h"

#include "core/scene/ObjectSelector.h"
#include "core/text/Localizer.h"
#include "core/utility/Delay.h"
#include "engine/render/BlurSource.h"
#include "engine/scene/Fields.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/FadeGroup.h"

namespace df {
namespace {

constexpr float kFadeTime = 0.5f;
constexpr float kRetryTime = 5;

}  // namespace

std::string FormatClearTime(float seconds) {
  // 725 seconds give 725 / 60 = 12 minutes and a remainder of 5 seconds.
  return fmt::format(fmt::runtime(LocalizerUtility::L("{0}분 {1}초")), FloorToInt(seconds / 60),
                     FloorToInt(std::fmod(seconds, 60.f)));
}

std::string AsOneLine(std::string text) {
  // Taken as unsigned, the bytes of UTF-8 letters lie above the space; as negative chars they
  // would be replaced too.
  std::ranges::replace_if(
      text, [](unsigned char c) { return c < ' '; }, ' ');
  return text;
}

void OnlinePanel::Describe(Fields& fields) {
  fields("canvasGroup", canvasGroup);
  fields.Operation("Close", &OnlinePanel::Close);
}

void OnlinePanel::FadeIn() {
  ++_opening;
  _open = true;
  _retry.Kill();
  _front = this;
  SetBlur(true);
  node().SetActive(true);
  canvasGroup->alpha = 0;
  // A fade out may still be under way, and its end would hide the node that has just been opened.
  _fade.Kill();
  _fade = Tweens::Fade(*canvasGroup, 1, kFadeTime).OnComplete(Owned([this] {
    canvasGroup->takesTouches = true;
    OnShown();
  }));
}

void OnlinePanel::Close() {
  CloseThen({});
}

void OnlinePanel::CloseThen(Action then) {
  // Cleared before the fade, so that answers arriving during it are dropped and RetryLater starts
  // nothing new.
  _open = false;
  _retry.Kill();
  canvasGroup->takesTouches = false;
  _fade.Kill();
  _fade = Tweens::Fade(*canvasGroup, 0, kFadeTime).OnComplete(Owned([this, then = std::move(then)] {
    node().SetActive(false);
    // If another panel has opened during the fade, it is now the front one and keeps the blur.
    if (_front == this) SetBlur(false);
    if (then) then();
  }));
}

void OnlinePanel::RetryLater(Action again) {
  _retry.Kill();
  if (_open) _retry = Utility::WorkTimer(kRetryTime, std::move(again));
}

void OnlinePanel::SetBlur(bool on) {
  if (Node* camera = ObjectSelector::Get("Camera")) camera->Require<BlurSource>().SetEnabled(on);
}

}  // namespace df
