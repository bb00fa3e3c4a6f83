#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace df {

class FadeGroup;
class LerpText;
class Text;

/// The end of a run: how and where it ended, the energy it gained, and the choice of lobby or retry.
class GameOverPanel : public Component {
 public:
  Handle<Text> stageText;
  Handle<LerpText> energyText;
  Handle<Text> title;
  /// After a loss: where a retry starts and what it keeps.
  Handle<Text> resumeText;
  Handle<Text> lvUpEffect;
  Handle<FadeGroup> canvasGroup;

  void Show(bool win, int addExp);
  void OnClickLobby();
  void OnClickRetry();
  void ShowLevelUp();
  /// Whether the experience shown has caught up.
  bool CheckWait() const { return _displayExp == _maxExp; }

  void Describe(Fields& fields) override;

 private:
  int _displayExp = 0;
  int _maxExp = 0;
  Tween _lvUpEffectSeq;
};

}  // namespace df
