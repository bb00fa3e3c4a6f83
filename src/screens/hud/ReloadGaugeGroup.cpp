/*
 * Fills a bar evenly over the reload time and, when asked, lays a window over it in which one
 * press ends the reload early. Show starts the fill and places the window, QuickHit tests the fill
 * against it, and Hide puts everything away. The window is kept as fractions of the bar, like the
 * fill amount, so the strip drawn and the test agree.
 */
#include "screens/hud/ReloadGaugeGroup.h"

#include "battle/Scene_Game.h"
#include "engine/base/Log.h"
#include "engine/scene/Fields.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "units/equipment/EquipmentManager.h"
#include "units/player/PlayerUnit.h"

namespace df {
namespace {

constexpr Vec2 kBarSize{314, 19};
/// The "QuickRangeStart" that puts the window in the middle of the bar; each point less moves it this much
/// later.
constexpr int kCentredStart = 10;
constexpr float kShiftPerPoint = 0.03f;

void ShowQuickReloadButton(bool show) {
  if (Scene_Game::Instance) Scene_Game::Instance->quickReloadButton->SetActive(show);
}

}  // namespace

void ReloadGaugeGroup::Describe(Fields& fields) {
  fields("uiReloadGaugeObj", uiReloadGaugeObj);
  fields("uiReloadGauge", uiReloadGauge);
  fields("quickRange", quickRange);
}

void ReloadGaugeGroup::Awake() {
  instance = this;
  Hide();
}

void ReloadGaugeGroup::Show(float time, bool showQuickRange) {
  if (Scene_Game::Instance->removeUI()) return;
  uiReloadGaugeObj->SetActive(true);
  quickRange->node().SetActive(showQuickRange);
  ShowQuickReloadButton(showQuickRange);
  if (showQuickRange) PlaceQuickRange();

  uiReloadGauge->fillAmount = 0;
  // A reload that begins while another is filling replaces its tween, so two never drive the same
  // fill amount.
  _sequence.Kill();
  _sequence = Tweens::Field(*uiReloadGauge, uiReloadGauge->fillAmount, 1, time)
                  .SetEase(Ease::Linear)
                  .OnComplete(Owned([this] { Hide(); }));
}

void ReloadGaugeGroup::PlaceQuickRange() {
  const auto& equipment = EquipmentManager::Instance();
  const float width = equipment.GetValueSumF("QuickRange");
  // With a width sum of 0.2 and a start sum of 8, shift is (10 - 8) * 0.03 = 0.06. The window then
  // runs from 0.46 to 0.66, drawn from 144.44 to 207.24 on the bar.
  const float shift =
      static_cast<float>(kCentredStart - equipment.GetValueSum("QuickRangeStart")) * kShiftPerPoint;
  _rangeStart = 0.5f - width / 2 + shift;
  _rangeEnd = 0.5f + width / 2 + shift;
  quickRange->SetAnchoredPosition({_rangeStart * kBarSize.x, 0});
  quickRange->SetSizeDelta({width * kBarSize.x, kBarSize.y});
}

void ReloadGaugeGroup::Hide() {
  _sequence.Kill();
  uiReloadGaugeObj->SetActive(false);
  quickRange->node().SetActive(false);
  ShowQuickReloadButton(false);
}

bool ReloadGaugeGroup::isInQuickRange() const {
  const float fill = uiReloadGauge->fillAmount;
  return quickRange->node().active() && _rangeStart <= fill && fill <= _rangeEnd;
}

void ReloadGaugeGroup::QuickHit() {
  // Tested before the window is hidden, because an inactive window counts as a miss.
  const bool hit = isInQuickRange();
  quickRange->node().SetActive(false);
  if (!hit) return;
  Log::Info("Quick Hit Success");
  Scene_Game::Instance->player->ReloadEnd(true);
  Hide();
}

}  // namespace df
