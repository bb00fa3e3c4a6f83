/*
 * Watches the state of the preferences file and turns its changes into messages shown one after
 * another. Update compares what Prefs reports with what was last told and queues the text;
 * ShowNext takes the oldest and fades it in and out. The _showing flag keeps Update from starting
 * a message over one still on screen.
 */
#include "screens/lobby/SaveNotice.h"

#include <fmt/args.h>
#include <fmt/format.h>

#include "engine/scene/Fields.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Text.h"

namespace df {
namespace {

constexpr float kFadeTime = 0.3f;
/// Long enough to read both languages.
constexpr float kHoldTime = 6;

// The message is a format string known only at run time, hence vformat. A text without a
// placeholder is fine, but literal braces must be doubled, and a malformed one throws.
std::string WithFile(const std::string& message, const std::filesystem::path& file) {
  fmt::dynamic_format_arg_store<fmt::format_context> arguments;
  arguments.push_back(file.string());
  return fmt::vformat(message, arguments);
}

}  // namespace

void SaveNotice::Describe(Fields& fields) {
  fields("canvasGroup", canvasGroup);
  fields("messageText", messageText);
  fields("failingMessage", failingMessage);
  fields("diskFullMessage", diskFullMessage);
  fields("notWritableMessage", notWritableMessage);
  fields("readInPartMessage", readInPartMessage);
  fields("newerOnDiskMessage", newerOnDiskMessage);
  fields("notAFileMessage", notAFileMessage);
  fields("damagedMessage", damagedMessage);
  fields("savingMessage", savingMessage);
}

void SaveNotice::Update() {
  const Prefs& prefs = Prefs::Get();
  // The exchange is reached only when there is a copy, so the flag stays unset until one has been
  // reported.
  if (prefs.keptCopy() && !std::exchange(_toldCopy, true))
    _waiting.push_back(WithFile(damagedMessage, *prefs.keptCopy()));
  // Going from none to disk full, to not writable and back to none queues three messages. As _told
  // starts at none, a start without trouble says nothing.
  if (const Prefs::Trouble trouble = prefs.trouble(); trouble != _told) {
    // A change of reason while saves keep failing is told too; an end of them only once they had failed.
    _waiting.push_back(WithFile(MessageFor(trouble), Prefs::Get().file()));
    _told = trouble;
  }
  if (!_showing) ShowNext();
}

const std::string& SaveNotice::MessageFor(Prefs::Trouble trouble) const {
  switch (trouble) {
    case Prefs::Trouble::kNone:
      return savingMessage;
    case Prefs::Trouble::kDiskFull:
      return diskFullMessage;
    case Prefs::Trouble::kNotWritable:
      return notWritableMessage;
    case Prefs::Trouble::kOther:
      return failingMessage;
    case Prefs::Trouble::kReadInPart:
      return readInPartMessage;
    case Prefs::Trouble::kNewerOnDisk:
      return newerOnDiskMessage;
    case Prefs::Trouble::kNotAFile:
      return notAFileMessage;
  }
  // Reached only by a value that matches no case. Without a default, compilers can warn about a
  // new enumerator left out above.
  return failingMessage;
}

void SaveNotice::ShowNext() {
  if (_waiting.empty()) return;
  _showing = true;
  messageText->text = std::move(_waiting.front());
  _waiting.pop_front();
  Tweens::Kill(*this);
  Tweens::Sequence(*this)
      .Append(Tweens::Fade(*canvasGroup, 1, kFadeTime))
      .AppendInterval(kHoldTime)
      .Append(Tweens::Fade(*canvasGroup, 0, kFadeTime))
      .OnComplete(Owned([this] {
        // Cleared before the call, because ShowNext returns early on an empty queue and Update
        // must then be free to start the next message.
        _showing = false;
        ShowNext();
      }));
}

}  // namespace df
