/*
 * Turns the time that a charge is held into a ratio, with one bar for each stage. Show rewinds the
 * clock and empties the bars, Update fills the current bar and moves on to the next, and Complete
 * reports the ratio reached. The stage index and the clock together hold the whole state.
 */
#include "screens/hud/ChargePanel.h"

#include "engine/base/Time.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Image.h"

namespace df {
namespace {

/// The seconds of charging that a stage spans, and the charge ratios at its two ends.
struct ChargeStage {
  float startTime, endTime;
  float startRatio, endRatio;
};
// Each stage begins at the time and the ratio where the one before ends, so the ratio grows
// without a jump.
constexpr std::array<ChargeStage, 3> kStages{{{0, 0.5f, 0, 1}, {0.5f, 1.5f, 1, 2.5f}, {1.5f, 3, 2.5f, 4}}};

}  // namespace

void ChargePanel::Describe(Fields& fields) {
  fields("gauge", gauge);
  fields("gauge2", gauge2);
  fields("gauge3", gauge3);
}

bool ChargePanel::isCharging() const {
  return node().active();
}

std::array<Image*, 3> ChargePanel::fills() const {
  return {gauge, gauge2, gauge3};
}

float ChargePanel::stageShare() const {
  const ChargeStage& stage = kStages.at(_currentGaugeId);
  return Clamp01((_time - stage.startTime) / (stage.endTime - stage.startTime));
}

void ChargePanel::Show(int maxCount) {
  _currentGaugeId = 0;
  // The cap keeps the stage index inside the table and the three bars.
  _maxCount = std::min(maxCount, static_cast<int>(kStages.size()));
  _time = 0;
  node().SetActive(true);
  for (Image* fill : fills()) fill->fillAmount = 0;
}

void ChargePanel::Update() {
  _time += Time::delta();
  fills().at(_currentGaugeId)->fillAmount = stageShare();
  // The last allowed stage stays full instead of moving on: with a `maxCount` of 2 the ratio stops
  // at 2.5.
  if (stageShare() >= 1 && _currentGaugeId + 1 < _maxCount) ++_currentGaugeId;
}

void ChargePanel::Complete() {
  // Hidden before the callback runs, so isCharging is already false inside it.
  node().SetActive(false);
  const ChargeStage& stage = kStages.at(_currentGaugeId);
  // Released after 1 second, the second stage is half done and the ratio is 1.75.
  _callback(Lerp(stage.startRatio, stage.endRatio, stageShare()));
}

}  // namespace df
