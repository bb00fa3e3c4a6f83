/*
 * Runs the battle's countdown and its display. UpdateTimer, called with each frame's time, either
 * spends lifeTimer or hands over to RefillTimer, and a countdown that reaches zero ends the game.
 * Both ways lead to ReloadTimerText, which picks the digits, colour and blinking from lifeTimer
 * alone, apart from green for rooms that refill.
 */
#include "battle/Scene_Game.h"

#include "battle/Stage.h"
#include "core/Colors.h"
#include "core/Constants.h"
#include "data/tables/ResourceStage.h"
#include "engine/animation/Animator.h"
#include "engine/base/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Text.h"
#include "online/FirebaseManager.h"
#include "units/DroneUnit.h"
#include "units/EnemyUnit.h"
#include "units/UnitController.h"
#include "units/player/AvatarController.h"
#include "units/player/PlayerUnit.h"

namespace df {
namespace {

using StageType = ResourceStage::Type;

constexpr float kYellowTime = 60;
constexpr float kRedTime = 10;
// The share of the missing time won back per second: a frame of 0.02 seconds closes a tenth of the
// gap, so the refill starts fast and slows down.
constexpr float kRefillRate = 5;
constexpr float kRefillSnap = 0.1f;

// One fade lasts fadeTime and a blink is two of them, down and up: 1 second for yellow, 0.6 for
// red.
struct BlinkStyle {
  float dimAlpha;
  float fadeTime;
};
constexpr BlinkStyle kYellowBlink{0.7f, 0.5f};
constexpr BlinkStyle kRedBlink{0.5f, 0.3f};

}  // namespace

// Labs and charge rooms fill the countdown up again, and so does a boss's room once it has fallen: what comes
// after a boss, to the next lab, is timed afresh, however long the fight took.
bool Scene_Game::RefillsTheCountdown() const {
  if (!stage->resStage) return false;
  const StageType type = stage->resStage->type;
  return type == StageType::Lab || type == StageType::Charge || (type == StageType::Boss && stage->cleared);
}

// Dead enemies and empty handles can still be in the list, so its size would not do.
int Scene_Game::GetLiveEnemyCount() const {
  return static_cast<int>(
      std::ranges::count_if(enemies, [](const EnemyUnit* enemy) { return enemy && enemy->live; }));
}

void Scene_Game::UpdateTimer() {
  const float elapsed = Time::delta();
  playTime += elapsed;

  if (!stage->resStage->IsTimed()) return RefillTimer();
  // With no boss alive the clock stands still, and it refills only once the stage also counts as
  // cleared.
  if (stage->resStage->type == StageType::Boss && GetLiveEnemyCount() == 0) return RefillTimer();
  if (Constants::DEVELOPMENT_MODE && _stopTimer) return;

  timeScore += elapsed;
  // Against the last boss the time still goes into the score, but the countdown does not run.
  if (stage->id == Stage::kLastBoss) return;
  lifeTimer -= elapsed;
  if (lifeTimer <= 0) EndByTimeOver();
  ReloadTimerText();
}

void Scene_Game::EndByTimeOver() {
  // The last step usually goes below zero; set back to 0 here, the text drawn right afterwards
  // reads 00:00:00.
  lifeTimer = 0;
  player->avatarController->animator->SetEnabled(false);
  drone->followTarget = nullptr;
  drone->controller->Die();
  FirebaseManager::Instance().LogEvent("stage_time_over", "id", stage->id);
  GameOver(false);
}

void Scene_Game::RefillTimer() {
  if (!RefillsTheCountdown() || lifeTimer >= kFullTime) return;
  lifeTimer = Lerp(lifeTimer, kFullTime, Time::delta() * kRefillRate);
  // The easing only creeps towards full time, so the last tenth of a second is jumped. After that
  // the early return above ends the redrawing.
  if (kFullTime - lifeTimer < kRefillSnap) lifeTimer = kFullTime;
  ReloadTimerText();
}

void Scene_Game::ReloadTimerText() {
  // For 75.5 seconds the three texts read "01:", "15" and ":50".
  const int seconds = FloorToInt(lifeTimer);
  minuteTimerText->SetText(fmt::format("{:02}:", seconds / 60));
  timerText->SetText(fmt::format("{:02}", seconds % 60));
  milliTimerText->SetText(
      fmt::format(":{:02}", TruncateToInt((lifeTimer - static_cast<float>(seconds)) * 100)));

  if (lifeTimer <= kRedTime) {
    WarnOfTime(Colors::red, "RED");
    SetTimerBlink(Blink::Red);
  } else if (lifeTimer <= kYellowTime) {
    WarnOfTime(Colors::yellow, "YELLOW");
    // Yellow blinking starts only from none. While a refill climbs from red through yellow, the
    // colour changes but the red blinking goes on until the time is above 60.
    if (_timerBlink == Blink::None) SetTimerBlink(Blink::Yellow);
  } else {
    SetTimerColor(RefillsTheCountdown() ? Colors::green : Colors::white);
    SetTimerBlink(Blink::None);
  }
}

void Scene_Game::WarnOfTime(Color color, std::string_view emote) {
  // Compared before the colour is set, so the drone reacts once per change and not on every
  // redraw.
  if (timerText->color != color) drone->SetTrigger(emote);
  SetTimerColor(color);
}

void Scene_Game::SetTimerColor(Color color) {
  minuteTimerText->color = timerText->color = milliTimerText->color = color;
}

void Scene_Game::SetTimerBlink(Blink blink) {
  // Called on every redraw: without this return the fade would restart each time and never get
  // anywhere.
  if (std::exchange(_timerBlink, blink) == blink) return;
  _timerTextblinking.Kill();
  // A killed fade leaves the text at whatever opacity it had reached.
  timerTextGroup->alpha = 1;
  if (blink == Blink::None) return;

  const BlinkStyle& style = blink == Blink::Red ? kRedBlink : kYellowBlink;
  _timerTextblinking = Tweens::Sequence(*this)
                           .Append(Tweens::Fade(*timerTextGroup, style.dimAlpha, style.fadeTime))
                           .Append(Tweens::Fade(*timerTextGroup, 1, style.fadeTime))
                           .SetLoops(Tween::kForever);
}

}  // namespace df
