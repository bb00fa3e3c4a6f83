/*
 * Runs the title screen: an entrance animation, a blinking start prompt, and the buttons that open
 * the panels or start a run. Init starts two chains side by side: the cast's entrances, which lead
 * into endless floating and glowing, and the lifting of the black cover, which leads after a delay
 * to the prompt. Only that second chain sets _ready, without which the start button does nothing.
 * Tweens kept in _intro are stopped when Init runs again; the cover has its own sequence.
 */
#include "screens/lobby/Scene_Lobby.h"

#include "battle/Game.h"
#include "core/Constants.h"
#include "core/camera/FollowCamera.h"
#include "core/text/Localizer.h"
#include "core/utility/Delay.h"
#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/scene/Fields.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "online/screens/RankingPanel.h"
#include "screens/lobby/AchievementPanel.h"
#include "screens/lobby/Popup.h"
#include "screens/lobby/SettingsPanel.h"
#include "screens/lobby/YorxUpgradePanel.h"

namespace df {
namespace {

constexpr char kMusic[] = "Lobby";
constexpr float kBlackFadeTime = 0.5f;
constexpr float kPromptDelay = 0.8f;
constexpr float kStartDelay = 0.2f;
constexpr float kMenuFadeTime = 0.3f;
const Vec2 kCameraOffset{0, 22};
const Vec2 kUpgradeCameraOffset{8, 22};

const Vec2 kYorxOffstage{-932, 152};
const Vec2 kYorxRest{-434, 152};
const Vec2 kVanOffstage{850, -66.5f};
// Only x is given, because Enter keeps the y of the starting point.
constexpr float kVanRestX = 97.5f;
constexpr float kEntranceTime = 0.65f;
constexpr float kEntranceFadeTime = 0.3f;
constexpr float kLogoDelay = 0.5f;
constexpr float kLogoFadeTime = 0.5f;
constexpr float kBackgroundZoom = 1.3f;
constexpr float kBackgroundZoomTime = 1;

constexpr float kYorxLowY = 132;
constexpr float kYorxFloatTime = 1.5f;
constexpr float kGlowTime = 0.8f;
constexpr float kCrossStretch = 1.5f;
constexpr float kCircleSwell = 1.1f;
constexpr float kBlinkFadeTime = 0.2f;
constexpr float kBlinkHoldTime = 0.5f;

// The caller gets the movement alone, so a completion set on it waits for the 0.65 second slide
// and not for the shorter fade. OutBack carries the figure slightly past its target before it
// settles.
Tween Enter(Image& figure, Vec2 from, float toX) {
  figure.rect().SetAnchoredPosition(from);
  figure.color.a = 0;
  Tweens::Fade(figure, 1, kEntranceFadeTime);
  return Tweens::MoveAnchored(figure.rect(), Vec2(toX, from.y), kEntranceTime).SetEase(Ease::OutBack);
}

void Flip(Node& node) {
  node.SetActive(!node.active());
}

}  // namespace

void Scene_Lobby::Describe(Fields& fields) {
  fields("followCamera", followCamera);
  fields("black", black);
  fields("canvasGroup", canvasGroup);
  fields("settingsPanel", settingsPanel);
  fields("worldCanvas", worldCanvas);
  fields("yorxUpgradePanel", yorxUpgradePanel);
  fields("mainGroup", mainGroup);
  fields("achievementPanel", achievementPanel);
  fields("rankingPanel", rankingPanel);
  fields("popup", popup);
  fields("tts", tts);
  fields("logo", logo);
  fields("yorx", yorx);
  fields("van", van);
  fields("bg", bg);
  fields("lightCircleBack", lightCircleBack);
  fields("lightCircleFront", lightCircleFront);
  fields("lightCross1", lightCross1);
  fields("lightCross2", lightCross2);
  fields("safeArea", safeArea);
  fields.Operation("OnClickStart", &Scene_Lobby::OnClickStart);
  fields.Operation("OnClickSetting", &Scene_Lobby::OnClickSetting);
  fields.Operation("OnClickYorxUpgrade", &Scene_Lobby::OnClickYorxUpgrade);
  fields.Operation("OnClickAchievement", &Scene_Lobby::OnClickAchievement);
  fields.Operation("OnClickItemCollection", &Scene_Lobby::OnClickItemCollection);
  fields.Operation("OnClickBackground", &Scene_Lobby::OnClickBackground);
  fields.Operation("OnClickRanking", &Scene_Lobby::OnClickRanking);
}

void Scene_Lobby::Init() {
  Localizer::Instance().SetCanvasRoot(&node());
  // The list is moved out and emptied first, so the old tweens are stopped apart from the list
  // that the new intro fills.
  for (const Tween& tween : std::exchange(_intro, {})) tween.Kill();
  _ready = false;
  tts->alpha = 0;
  BringInCast();
  // The prompt comes about 1.3 seconds after Init: 0.5 for the cover to fade and 0.8 of delay.
  // Until then _ready stays false.
  ShowBlack(false, 0, Owned([this] {
              _intro.push_back(Utility::WorkTimer(kPromptDelay, Owned([this] { TTSFadeLoop(); })));
            }),
            true);
  // OnDisable switches this canvas on again, so the two have to be kept in step.
  if (worldCanvas) worldCanvas->SetEnabled(false);
  // Lobby music that is already playing goes on without starting over.
  if (Audio::currentMusic() != kMusic) Audio::PlayMusic(kMusic);
}

void Scene_Lobby::OnDisable() {
  if (worldCanvas) worldCanvas->SetEnabled(true);
}

void Scene_Lobby::BringInCast() {
  logo->alpha = 0;
  bg->node().SetScale(kBackgroundZoom);
  // The completions add their loops to this same list later: the floating after 0.65 seconds, the
  // glow after 1 second, which is 0.5 of delay and 0.5 of fade.
  _intro = {
      Enter(*yorx, kYorxOffstage, kYorxRest.x).OnComplete(Owned([this] { YorxFloating(); })),
      Enter(*van, kVanOffstage, kVanRestX),
      Tweens::Fade(*logo, 1, kLogoFadeTime).SetDelay(kLogoDelay).OnComplete(Owned([this] { LightGlow(); })),
      Tweens::Scale(bg->node(), 1, kBackgroundZoomTime),
  };
}

Tween Scene_Lobby::AddLoop() {
  // Callers append their steps to the returned Tween, which refers to the same sequence as the
  // entry in the list. It is returned by value, so later growth of the list cannot leave the
  // caller with a dangling reference.
  return _intro.emplace_back(Tweens::Sequence(*this).SetLoops(Tween::kForever));
}

void Scene_Lobby::YorxFloating() {
  yorx->rect().SetAnchoredPosition(kYorxRest);
  const Tween loop = AddLoop();
  // Down from 152 to 132 and back up, 1.5 seconds each way. Ending where it began lets the loop
  // repeat without a jump.
  for (const float y : {kYorxLowY, kYorxRest.y}) {
    loop.Append(
        Tweens::MoveAnchored(yorx->rect(), Vec2(kYorxRest.x, y), kYorxFloatTime).SetEase(Ease::InOutQuad));
  }
}

void Scene_Lobby::LightGlow() {
  const auto pulse = [this](const Image& light, Vec2 peak, Ease ease) {
    light.node().SetScale(1);
    AddLoop()
        .Append(Tweens::Scale(light.node(), peak, kGlowTime).SetEase(ease))
        .Append(Tweens::Scale(light.node(), 1, kGlowTime).SetEase(ease));
  };
  // One cross stretches upright while the other stretches sideways; the circles swell evenly. A
  // full pulse takes 1.6 seconds.
  pulse(*lightCross1, {1, kCrossStretch}, Ease::InOutFlash);
  pulse(*lightCross2, {kCrossStretch, 1}, Ease::InOutFlash);
  pulse(*lightCircleFront, Vec2(kCircleSwell), Ease::InOutQuad);
  pulse(*lightCircleBack, Vec2(kCircleSwell), Ease::InOutQuad);
}

void Scene_Lobby::TTSFadeLoop() {
  _ready = true;
  // The exchange clears the request, so a later intro does not repeat the offer.
  if (std::exchange(_offerRanking, false)) rankingPanel->OnClickRegisterRetry();
  const Tween loop = AddLoop();
  // Fully visible, then fully hidden, each after a 0.2 second fade and held for 0.5: a blink lasts
  // 1.4 seconds.
  for (const float alpha : {1.f, 0.f})
    loop.Append(Tweens::Fade(*tts, alpha, kBlinkFadeTime)).AppendInterval(kBlinkHoldTime);
}

void Scene_Lobby::ShowBlack(bool show, float delay, Action onComplete, bool initAlpha) {
  black->node().BringToFront();
  // Without initAlpha the fade goes on from the cover's present alpha.
  if (initAlpha) black->color.a = show ? 0 : 1;
  black->node().SetActive(true);
  // The previous fade has to stop, or two sequences would drive the same alpha.
  _blackSequence.Kill();
  _blackSequence = Tweens::Sequence(*this)
                       .Append(Tweens::Fade(*black, show ? 1 : 0, kBlackFadeTime))
                       .AppendInterval(delay)
                       .OnComplete(Owned([this, show, onComplete = std::move(onComplete)] {
                         onComplete();
                         // A cover that has faded out is switched off after the callback. One that
                         // has faded in stays active until a later call fades it out.
                         if (!show) black->node().SetActive(false);
                       }));
}

void Scene_Lobby::OnClickStart() {
  if (!_ready) return;
  // The run begins behind the full cover, 0.7 seconds after the tap: 0.5 of fade and 0.2 of delay.
  ShowBlack(
      true, kStartDelay, [] { Game::Instance->SetGame(false); }, false);
}

void Scene_Lobby::OnClickSetting() {
  settingsPanel->Show();
}

void Scene_Lobby::OnClickAchievement() {
  achievementPanel->Show();
}

void Scene_Lobby::OnClickRanking() {
  rankingPanel->Show();
}

void Scene_Lobby::OnClickYorxUpgrade() {
  // Moves the camera offset 8 units along x and fades the menu out; OnYorxPanelClosed undoes both.
  followCamera->SetOffset(kUpgradeCameraOffset);
  yorxUpgradePanel->Show();
  Tweens::Fade(*mainGroup, 0, kMenuFadeTime);
}

void Scene_Lobby::OnYorxPanelClosed() {
  followCamera->SetOffset(kCameraOffset);
  Tweens::Fade(*mainGroup, 1, kMenuFadeTime);
}

void Scene_Lobby::OnClickBackground() {
  if (yorxUpgradePanel->node().active()) yorxUpgradePanel->Close();
}

void Scene_Lobby::Update() {
  // Everything below is for development only, so per-frame work meant for players must go above
  // this return.
  if (!Constants::DEVELOPMENT_MODE) return;
  if (Input::Pressed(Key::F4)) Init();
  if (Input::Pressed(Key::F9)) Flip(*safeArea);
  if (Input::Pressed(Key::F10)) Flip(tts->node());
  if (Input::Pressed(Key::F11)) Flip(logo->node());
}

}  // namespace df
