#include "screens/lobby/SaveNotice.h"

#include "engine/prefs/Prefs.h"
#include "engine/scene/Fields.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Text.h"

namespace df {
namespace {

constexpr float kFadeTime = 0.3f;
/// Long enough to read both languages.
constexpr float kHoldTime = 6;

}  // namespace

void SaveNotice::Describe(Fields& fields) {
  fields("canvasGroup", canvasGroup);
  fields("messageText", messageText);
  fields("failingMessage", failingMessage);
  fields("savingMessage", savingMessage);
}

void SaveNotice::Update() {
  const bool failing = Prefs::Get().savesFailing();
  if (failing == _toldFailing) return;
  _toldFailing = failing;
  Show(failing ? failingMessage : savingMessage);
}

void SaveNotice::Show(const std::string& message) {
  Tweens::Kill(*this);
  messageText->text = message;
  Tweens::Sequence(*this)
      .Append(Tweens::Fade(*canvasGroup, 1, kFadeTime))
      .AppendInterval(kHoldTime)
      .Append(Tweens::Fade(*canvasGroup, 0, kFadeTime));
}

}  // namespace df
