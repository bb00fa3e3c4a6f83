#pragma once

#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace df {

class Button;
class FadeGroup;
class Image;
class ResourceDialog;
class Text;

/// Plays a dialogue script over the battle: it types the text lines under their speakers' portraits, and runs
/// the commands between them (DialogCommands.cpp).
class DialogPanel : public Component {
 public:
  Handle<Text> nameText;
  Handle<Text> contentText;
  Handle<Image> actorImage;
  Handle<Image> actorImage2;
  Handle<Button> skipButton;
  Handle<FadeGroup> canvasGroup;
  /// May be absent.
  Handle<Image> background;

  /// Replaces a running script. Without a script, `endCallback` runs at once and nothing opens.
  void Show(const ResourceDialog* resDialog, Action endCallback, bool skippable);
  /// Goes on to the next line that waits, or with `toEnd` through all that are left.
  void Next(bool toEnd);
  void OnClick();
  void OnClickSkip() { Next(true); }
  /// Drops what is left of the script, its end callback included.
  void Hide();
  /// While locked, a tap does not move on from a finished line.
  void SetLocked(bool v) { _locked = v; }

  /// Null once the script has ended, though the panel may still be fading out.
  const ResourceDialog* script() const { return _resDialog; }

  void Describe(Fields& fields) override;
  void Update() override;

 private:
  static void QuietenBattle();
  static void SetMusicVolume(float volume);
  void ClearLine();
  void PresentText();
  void PresentPortraits();
  bool PortraitsFadeIn() const;
  /// An action that goes on with the script, unless it has moved on or ended by then.
  Action Resumption();
  void Finish();
  void DropScript();

  /// True when the script goes on at once.
  bool RunCommand(const std::string& action, const std::string& argument, bool toEnd);
  void RunInstantCommand(const std::string& action, const std::string& argument);
  void Fade(bool toBlack, float time);
  void FlashWarning(float time);
  void ClearOverlay();
  void PlayEnding(const std::string& trigger);

  const ResourceDialog* _resDialog = nullptr;
  int _cursor = -1;
  Action _endCallback;
  bool _locked = false;
  Tween _tween;
  /// Owns whatever the present line is waiting for.
  std::unique_ptr<Object> _wait;
  /// The script has put the battle's black overlay up and not yet taken it down.
  bool _holdsOverlay = false;
};

}  // namespace df
