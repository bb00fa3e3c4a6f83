/*
 * Shows one tutorial page at a time and runs its callback when Hide closes it, whether from a key
 * or because a dialogue opens.
 */
#include "screens/story/TutorialPanel.h"

#include "engine/scene/Fields.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadeGroup.h"
#include "screens/story/ContinueKey.h"

namespace df {

constexpr float kPageFadeTime = 0.5f;

void TutorialPanel::Describe(Fields& fields) {
  fields("steps", steps);
  fields("close", close);
  fields("canvasGroup", _canvasGroup);
  fields.Operation("Hide", &TutorialPanel::Hide);
}

void TutorialPanel::Show(int step, Action callback) {
  node().SetActive(true);
  // A step outside the list leaves every page off.
  for (int index = 0; index < std::ssize(steps); ++index) steps[index]->SetActive(index == step);

  if (!_canvasGroup) _canvasGroup = &node().Require<FadeGroup>();
  Tweens::Kill(*_canvasGroup);
  _canvasGroup->alpha = 0;
  Tweens::Fade(*_canvasGroup, 1, kPageFadeTime);
  _callback = std::move(callback);
  _step = step;
}

void TutorialPanel::Hide() {
  node().SetActive(false);
  // The callback is taken out before it runs, so a Show inside it can store a new one.
  std::exchange(_callback, nullptr)();
}

void TutorialPanel::Update() {
  // A page without a close button waits for the player to do what it asks.
  const bool closable = close && close->isActiveAndEnabled() && _canvasGroup && _canvasGroup->alpha == 1;
  // Keys count only once the page has fully faded in.
  if (closable && TakeContinueKey()) Hide();
}

}  // namespace df
