/*
 * Presents the result of a run and leads on to the lobby or to another try. Show takes the stage,
 * the time left and the last lab from Scene_Game and fades the panel in. Both buttons clear that
 * scene first, then tell Game where to go and hide the panel. The level-up effect has a sequence
 * of its own and does not depend on Show.
 */
#include "screens/hud/GameOverPanel.h"

#include "battle/Game.h"
#include "battle/Scene_Game.h"
#include "battle/Stage.h"
#include "core/Colors.h"
#include "core/text/Localizer.h"
#include "data/tables/ResourceStage.h"
#include "engine/scene/Fields.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Text.h"
#include "screens/hud/LerpText.h"

namespace df {
namespace {

constexpr float kFadeInTime = 0.5f;

constexpr Vec2 kLevelUpFrom{-76, 25};
constexpr Vec2 kLevelUpTo{-76, 40};
constexpr float kLevelUpStartAlpha = 0.5f;
constexpr float kLevelUpFadeTime = 0.2f;
constexpr float kLevelUpHoldTime = 1;

std::string_view TitleKey(bool win, float secondsLeft) {
  if (win) return "GameOver_Win";
  // A loss with time still on the clock means that the player was put out of action; exactly 0
  // counts as time run out.
  return secondsLeft <= 0 ? "시간 초과" : "행동 불능";
}

/// A retry starts in the last lab, with the purse and the parts as they are; empty without such a lab.
std::string ResumeNote(int labStageId) {
  const ResourceStage* lab = ResourceStage::Get(labStageId);
  if (!lab) return "";
  // The pattern comes from the localizer at run time, so fmt cannot check it while compiling and
  // needs the runtime wrapper.
  return fmt::format(fmt::runtime(LocalizerUtility::L("GameOver_Resume")), LocalizerUtility::L(lab->floor),
                     LocalizerUtility::L(lab->name));
}

}  // namespace

void GameOverPanel::Describe(Fields& fields) {
  fields("stageText", stageText);
  fields("energyText", energyText);
  fields("title", title);
  fields("resumeText", resumeText);
  fields("lvUpEffect", lvUpEffect);
  fields("canvasGroup", canvasGroup);
  fields.Operation("OnClickLobby", &GameOverPanel::OnClickLobby);
  fields.Operation("OnClickRetry", &GameOverPanel::OnClickRetry);
}

void GameOverPanel::Show(bool win, int addExp) {
  node().SetActive(true);
  canvasGroup->alpha = 0;
  Tweens::Fade(*canvasGroup, 1, kFadeInTime);

  const Scene_Game& hub = *Scene_Game::Instance;
  // The scene may have no stage, and the stage no row; the name is then left empty.
  const ResourceStage* stage = hub.stage ? hub.stage->resStage : nullptr;
  stageText->text = stage ? LocalizerUtility::L(stage->name) : "";
  title->text = LocalizerUtility::L(TitleKey(win, hub.lifeTimer));
  resumeText->text = win ? "" : ResumeNote(hub.lastLabStageId);
  // A win or a missing lab leaves the note empty, and its node is switched off with it.
  resumeText->node().SetActive(!resumeText->text.empty());
  // The forced call makes the counter jump to half the gain, and the second sets the goal that it
  // rolls to: for 41 it starts at 20 and counts up to 41. In the other order it would stop at the
  // half.
  energyText->Set(addExp / 2, true);
  energyText->Set(addExp, false);
}

void GameOverPanel::OnClickLobby() {
  Scene_Game::Instance->Clear(true);
  Game::Instance->SetLobby(false);
  node().SetActive(false);
}

void GameOverPanel::OnClickRetry() {
  Scene_Game::Instance->Clear(true);
  Game::Instance->SetGame(false);
  node().SetActive(false);
  // Only a retry makes this call, and it comes last, when the new game has been set and the panel
  // is hidden.
  Scene_Game::Instance->HandleGameOverEnd();
}

void GameOverPanel::ShowLevelUp() {
  // Stops an effect that is still playing; its end would switch off the text that is about to
  // start again.
  _lvUpEffectSeq.Kill();
  lvUpEffect->node().SetActive(true);
  lvUpEffect->rect().SetAnchoredPosition(kLevelUpFrom);
  lvUpEffect->color = Colors::white.WithAlpha(kLevelUpStartAlpha);
  // The text moves up 15 units while it brightens, holds for a second and fades, about 1.4 seconds
  // in all.
  _lvUpEffectSeq = Tweens::Sequence(*this)
                       .Append(Tweens::MoveAnchored(lvUpEffect->rect(), kLevelUpTo, kLevelUpFadeTime))
                       .Join(Tweens::Fade(*lvUpEffect, 1, kLevelUpFadeTime))
                       .AppendInterval(kLevelUpHoldTime)
                       .Append(Tweens::Fade(*lvUpEffect, 0, kLevelUpFadeTime))
                       .OnComplete(Owned([this] { lvUpEffect->node().SetActive(false); }));
}

}  // namespace df
