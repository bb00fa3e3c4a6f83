#pragma once

#include <deque>
#include <string>

#include "engine/prefs/Prefs.h"
#include "engine/scene/Component.h"

namespace df {

class FadeGroup;
class Text;

/// Tells the player, whatever screen is up, what becomes of their progress: when it can no longer be saved
/// and why (a full disk, a read-only folder, a save that could be read only in part), again once it can,
/// and when a damaged save was found, with where its copy is kept. Each change is told once; one that comes
/// while another is shown waits for it. "{0}" in a message stands for the file concerned.
class SaveNotice : public Component {
 public:
  Handle<FadeGroup> canvasGroup;
  Handle<Text> messageText;
  std::string failingMessage;
  std::string diskFullMessage;
  std::string notWritableMessage;
  std::string readInPartMessage;
  std::string newerOnDiskMessage;
  std::string notAFileMessage;
  std::string damagedMessage;
  std::string savingMessage;

  void Describe(Fields& fields) override;
  void Update() override;

 private:
  const std::string& MessageFor(Prefs::Trouble trouble) const;
  void ShowNext();

  Prefs::Trouble _told = Prefs::Trouble::kNone;
  bool _toldCopy = false;
  bool _showing = false;
  std::deque<std::string> _waiting;
};

}  // namespace df
