#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace df {

class AchievementPanel;
class Canvas;
class FadeGroup;
class FollowCamera;
class Image;
class Popup;
class RankingPanel;
class SettingsPanel;
class YorxUpgradePanel;

/// The title screen: it plays its intro, waits for a tap to start a run, and opens the menus.
class Scene_Lobby : public Component {
 public:
  static inline Handle<Scene_Lobby> Instance;

  Handle<FollowCamera> followCamera;
  Handle<Image> black;
  Handle<FadeGroup> canvasGroup;
  Handle<SettingsPanel> settingsPanel;
  /// A canvas of the battle side, off while the lobby shows.
  Handle<Canvas> worldCanvas;
  Handle<YorxUpgradePanel> yorxUpgradePanel;
  Handle<FadeGroup> mainGroup;
  Handle<AchievementPanel> achievementPanel;
  Handle<RankingPanel> rankingPanel;
  /// The one message box, which the battle's settings screen uses too.
  Handle<Popup> popup;
  /// The touch-to-start prompt.
  Handle<FadeGroup> tts;
  Handle<FadeGroup> logo;
  Handle<Image> yorx, van, bg;
  Handle<Image> lightCircleBack, lightCircleFront, lightCross1, lightCross2;
  Handle<Node> safeArea;

  /// Plays the intro from its beginning.
  void Init();
  void Release() {}
  /// Fades the black cover in or out and then waits `delay` seconds. `initAlpha` starts from the far end.
  void ShowBlack(bool show, float delay, Action onComplete, bool initAlpha);
  /// Whether the intro is over, so that a tap starts a run.
  bool ready() const { return _ready; }
  /// Just after the story's end: once the intro is over, the ranking offers to take the time, as its button
  /// for a time not yet entered does.
  void OfferRankingAfterIntro() { _offerRanking = true; }

  void OnClickStart();
  void OnClickSetting();
  void OnClickYorxUpgrade();
  void OnClickAchievement();
  void OnClickItemCollection() {}
  void OnClickBackground();
  void OnClickRanking();
  void OnYorxPanelClosed();

  void Describe(Fields& fields) override;
  void Awake() override { Instance = this; }
  void Update() override;
  void OnDisable() override;

 private:
  void BringInCast();
  void YorxFloating();
  void LightGlow();
  void TTSFadeLoop();
  Tween AddLoop();

  Tween _blackSequence;
  /// Whatever the intro has started and the next intro must stop.
  std::vector<Tween> _intro;
  bool _ready = false;
  bool _offerRanking = false;
};

}  // namespace df
