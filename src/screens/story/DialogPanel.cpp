/*
 * Plays a script line by line over a quietened battle. Show installs the script and Next moves
 * _cursor on, running commands and presenting texts until something has to wait. A tap, a timer or
 * a finished command then calls Next again, until Finish runs the end callback and closes the
 * panel. Each step replaces _wait, which cancels whatever the step before had pending. Skipping
 * uses the same loop without stopping at texts, so the commands that change the game still run.
 */
#include "screens/story/DialogPanel.h"

#include "battle/Scene_Game.h"
#include "core/Colors.h"
#include "core/assets/SimpleAssetDB.h"
#include "core/camera/FollowCamera.h"
#include "core/text/TypeTextComponent.h"
#include "core/utility/Delay.h"
#include "data/save/GameManager.h"
#include "data/tables/ResourceDialog.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Fields.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "screens/story/ContinueKey.h"
#include "screens/story/TutorialPanel.h"
#include "units/UnitController.h"
#include "units/player/PlayerUnit.h"

namespace df {
namespace {

constexpr float kPanelFadeTime = 0.2f;
constexpr float kFieldDarkness = 0.5f;
constexpr float kQuietMusic = 0.5f;

constexpr Vec2 kWidestLine{1000, 34};
constexpr float kLetterTime = 0.03f;

constexpr float kPortraitHeight = 110;
constexpr float kPortraitSpread = 350;
constexpr float kPortraitFadeTime = 0.5f;
constexpr float kSpeakerChangeTime = 0.2f;

UiRect& RectOf(const Component& widget) {
  return widget.node().Require<UiRect>();
}

// Stops a running fade or tint before the portrait changes hands. An actor without a sprite is
// hidden, and a flipped one is mirrored by a negative x scale.
void PlacePortrait(Image& portrait, int actorId, float x) {
  const ResourceDialog::Actor actor = ResourceDialog::GetActor(actorId);
  Tweens::Kill(portrait);
  portrait.sprite = SimpleAssetDB::GetSprite(actor.image);
  portrait.SetEnabled(portrait.sprite != nullptr);
  portrait.node().SetScale(Vec2(actor.flip ? -1 : 1, 1));
  RectOf(portrait).SetAnchoredPosition({x, kPortraitHeight});
}

void FadeInPortrait(Image& portrait, Color color) {
  portrait.color = color.WithAlpha(0);
  Tweens::Fade(portrait, 1, kPortraitFadeTime);
}

}  // namespace

void DialogPanel::Describe(Fields& fields) {
  fields("nameText", nameText);
  fields("contentText", contentText);
  fields("actorImage", actorImage);
  fields("actorImage2", actorImage2);
  fields("skipButton", skipButton);
  fields("canvasGroup", canvasGroup);
  fields("background", background);
  fields.Operation("OnClick", &DialogPanel::OnClick);
  fields.Operation("OnClickSkip", &DialogPanel::OnClickSkip);
}

void DialogPanel::Show(const ResourceDialog* resDialog, Action endCallback, bool skippable) {
  Log::Info("Show Dialog (id={})", resDialog ? std::to_string(resDialog->id) : "null");
  if (!resDialog) return endCallback();

  DropScript();
  QuietenBattle();
  canvasGroup->alpha = 1;
  // The panel may still be fading out from the last script; that tween would switch the node off
  // under the new one.
  _tween.Kill();
  if (background) {
    background->color = Colors::black.WithAlpha(0);
    _tween = Tweens::Fade(*background, 1, kPanelFadeTime);
  }

  _resDialog = resDialog;
  _endCallback = std::move(endCallback);
  _cursor = -1;
  _locked = false;
  node().SetActive(true);
  skipButton->node().SetActive(skippable);
  ClearLine();
  Next(false);
}

void DialogPanel::QuietenBattle() {
  Scene_Game& game = *Scene_Game::Instance;
  // The battle's camera is off during a cutscene, which keeps its own picture and music.
  if (game.followCamera->isActiveAndEnabled()) {
    game.SetBlurEnabled(true);
    game.SetBlurConfig(Scene_Game::kDialogBlur);
    SetMusicVolume(kQuietMusic);
  }
  game.player->controller->SetIdle();
  game.tutorialPanel->Hide();
  game.blackField->node().SetActive(true);
  game.blackField->color = Colors::black.WithAlpha(kFieldDarkness);
}

void DialogPanel::SetMusicVolume(float volume) {
  // With music off in the settings, the volume stays 0 whatever a script asks for.
  Audio::SetCategoryVolume(AudioCategory::BGM, GameManager::Get().settings.bgmOn ? volume : 0);
}

/// A script that opens with a command must not show the last line of the one before.
void DialogPanel::ClearLine() {
  nameText->text.clear();
  TypeTextComponentUtility::TypeText(*contentText, "");
  actorImage->SetEnabled(false);
  actorImage2->node().SetActive(false);
}

void DialogPanel::Next(bool toEnd) {
  if (toEnd) ClearOverlay();
  while (_resDialog) {
    _wait = std::make_unique<Object>();
    if (++_cursor >= std::ssize(_resDialog->contents)) return Finish();

    const auto& line = _resDialog->contents[_cursor];
    if (line.type == ResourceDialog::DialogType::Script) {
      if (!RunCommand(line.action, line.text, toEnd)) return;
    } else {
      PresentText();
      // A line with an empty text changes the speakers and plays its sound, but waits for nothing.
      if (!line.text.empty() && !toEnd) return;
    }
  }
}

Action DialogPanel::Resumption() {
  return _wait->Owned([this] { Next(false); });
}

void DialogPanel::PresentText() {
  const auto& line = _resDialog->contents[_cursor];
  const auto speaker = ResourceDialog::GetActor(line.currentActor == 1 ? line.actorId : line.actor2Id);
  nameText->text = speaker.id >= 1 ? fmt::format("<color=#FFD926>{}</color>   ", speaker.name) : "";

  UiRect& box = RectOf(*contentText);
  // Measuring needs the finished text, name included, in the box at its widest; it is cleared
  // again before typing. A preferred width of 600 gives a box 600 wide, and 1400 is capped at
  // 1000.
  box.SetSizeDelta(kWidestLine);
  contentText->text = nameText->text + line.text;
  box.SetSizeDelta({std::min(contentText->preferredWidth(), kWidestLine.x), contentText->preferredHeight()});
  contentText->text.clear();

  UiRect& name = RectOf(*nameText);
  // With a name 120 wide and a box of 600, x is 120 - 300 = -180.
  name.SetAnchoredPosition({nameText->preferredWidth() - box.sizeDelta().x / 2, name.anchoredPosition().y});

  Action onTyped;
  // A line that taps cannot skip goes on by itself, skipAfter after its last letter. An empty one
  // needs no timer, as Next does not stop for it.
  if (!line.skippable && !line.text.empty()) {
    onTyped = _wait->Owned([this, pause = line.skipAfter] { Tweens::Delay(pause, Resumption()); });
  }
  TypeTextComponentUtility::TypeText(*contentText, line.text, "", kLetterTime, std::move(onTyped));
  PresentPortraits();
  Audio::Play(line.sound);
}

void DialogPanel::PresentPortraits() {
  const auto& line = _resDialog->contents[_cursor];
  const bool pair = line.actor2Id > 0;
  const bool fadeIn = PortraitsFadeIn();
  PlacePortrait(*actorImage, line.actorId, pair ? -kPortraitSpread : 0);
  actorImage2->node().SetActive(pair);
  if (!pair) {
    // An earlier line may have left this portrait grey as the listener.
    actorImage->color = Colors::white;
    if (fadeIn) FadeInPortrait(*actorImage, Colors::white);
    return;
  }

  PlacePortrait(*actorImage2, line.actor2Id, kPortraitSpread);
  const Image* speaking = line.currentActor == 1 ? actorImage : actorImage2;
  for (Image* portrait : {actorImage.get(), actorImage2.get()}) {
    const Color color = portrait == speaking ? Colors::white : Colors::gray64;
    if (fadeIn) {
      FadeInPortrait(*portrait, color);
    } else {
      // Without a fade-in the portraits keep their colour and shift from it, so a change of
      // speaker does not blink.
      Tweens::Tint(*portrait, color, kSpeakerChangeTime);
    }
  }
}

/// At the start, and when one portrait gives way directly to two or two to one. A command's second actor is
/// 0.
bool DialogPanel::PortraitsFadeIn() const {
  if (_cursor == 0) return true;
  const int now = _resDialog->contents[_cursor].actor2Id;
  const int before = _resDialog->contents[_cursor - 1].actor2Id;
  // From -1 to 7 fades, and so does 7 to -1. After a command, before is 0 and neither test holds.
  return (now > 0 && before < 0) || (now < 0 && before > 0);
}

void DialogPanel::Update() {
  // While the panel is fading in, the key may still be the one that began the talk.
  if (_tween.isActive()) return;
  // Escape works only while the skip button is showing, and it is taken so that nothing behind the
  // panel answers the same press.
  if (skipButton->isActiveAndEnabled() && Input::Pressed(Key::Escape)) {
    Input::Take(Key::Escape);
    return OnClickSkip();
  }
  if (TakeContinueKey()) OnClick();
}

void DialogPanel::OnClick() {
  if (!_resDialog || !_resDialog->contents[_cursor].skippable) return;
  // The first tap completes a line that is still being typed; the next one moves on. A lock holds
  // back only the second.
  if (TypeTextComponentUtility::IsSkippable(*contentText))
    return TypeTextComponentUtility::SkipTypeText(*contentText);
  if (!_locked) Next(false);
}

void DialogPanel::Finish() {
  // Copied out because DropScript clears _endCallback. Dropping comes first so that a script
  // opened by the callback is not wiped.
  const Action endCallback = _endCallback;
  _holdsOverlay = false;  // A script may mean to end in the dark.
  DropScript();
  endCallback();
  if (!_resDialog) Hide();  // Unless the callback has opened another.
}

void DialogPanel::DropScript() {
  ClearOverlay();
  _resDialog = nullptr;
  _endCallback = nullptr;
  _wait.reset();
}

void DialogPanel::Hide() {
  DropScript();
  Scene_Game& game = *Scene_Game::Instance;
  // A ChangeBlur command may have altered the blur, which is switched off only after the panel has
  // faded.
  game.SetBlurConfig(Scene_Game::kDialogBlur);
  game.blackField->node().SetActive(false);
  SetMusicVolume(1);

  _tween.Kill();
  _tween = Tweens::Fade(*canvasGroup, 0, kPanelFadeTime).OnComplete(Owned([this] {
    node().SetActive(false);
    Scene_Game::Instance->SetBlurEnabled(false);
  }));
}

}  // namespace df
