/*
 * Counts shots and draws them as two fills with dividers between the shots. UseAmmo takes a shot
 * and starts a countdown, and Update refills the whole magazine at once when that runs out.
 * Changes to the value or the maximum end in ReloadGauge, which keeps both fills in step with
 * them.
 */
#include "screens/hud/AmmoGauge.h"

#include "engine/base/Time.h"
#include "engine/scene/Fields.h"
#include "engine/templates/Templates.h"
#include "engine/ui/Image.h"

namespace df {
namespace {

constexpr float kBarWidth = 80;
constexpr float kRefillTime = 3;
constexpr float kEmptyRefillTime = 2;

}  // namespace

void AmmoGauge::Describe(Fields& fields) {
  fields("gauge", gauge);
  fields("ammoGauge", ammoGauge);
  fields("dividerTemplate", dividerTemplate);
  fields("dividersTransform", dividersTransform);
}

void AmmoGauge::Awake() {
  dividerTemplate->SetActive(false);
}

void AmmoGauge::Set(int value, int maxValue) {
  _value = static_cast<float>(value);
  SetMax(static_cast<float>(maxValue));
}

void AmmoGauge::SetMax(float max) {
  _maxValue = max;
  // One divider fewer than shots: a magazine of 4 gets 3, at 20, 40 and 60 along the width of 80.
  MakeDividers(TruncateToInt(max) - 1);
  ReloadGauge();
}

void AmmoGauge::SetValue(int value) {
  _value = static_cast<float>(value);
  ReloadGauge();
}

bool AmmoGauge::UseAmmo() {
  if (!HasAmmo()) return false;
  _value -= 1;
  ReloadGauge();
  // Each shot restarts the wait, so the refill needs a pause in the shooting. The shot that
  // empties the magazine shortens it to 2 seconds.
  _reloadTimer = HasAmmo() ? kRefillTime : kEmptyRefillTime;
  return true;
}

void AmmoGauge::Update() {
  // Zero or less means that no refill is due, which also keeps a finished countdown from refilling
  // again.
  if (_reloadTimer <= 0) return;
  _reloadTimer -= Time::delta();
  if (_reloadTimer > 0) return;
  _value = _maxValue;
  ReloadGauge();
}

void AmmoGauge::ReloadGauge() {
  // Before a maximum is set there is nothing to divide by.
  if (_maxValue <= 0) return;
  gauge->fillAmount = _value / _maxValue;
  ammoGauge->fillAmount = std::trunc(_value) / _maxValue;
}

void AmmoGauge::MakeDividers(int count) {
  for (Node* divider : std::exchange(_dividers, {})) divider->Destroy();
  for (int place = 1; place <= count; ++place) {
    Node& divider = Instantiate(dividerTemplate, dividersTransform);
    divider.SetActive(true);
    divider.Require<UiRect>().SetAnchoredPosition(
        {static_cast<float>(place) * kBarWidth / static_cast<float>(count + 1), 0});
    _dividers.emplace_back(&divider);
  }
}

}  // namespace df
