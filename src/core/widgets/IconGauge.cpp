/*
 * Splits a number over copies of a template icon, each worth numberUnit. Init must come first: it
 * checks the unit, drops the old icons and makes enough new ones for the maximum. SetValue then
 * only hands each existing icon its new share, computed by ShareOf from the stored value.
 */
#include "core/widgets/IconGauge.h"

#include "engine/scene/Fields.h"
#include "engine/templates/Templates.h"
#include "engine/ui/Image.h"

namespace df {

void IconGaugeItem::Describe(Fields& fields) {
  fields("bgImage", bgImage);
  fields("fillImage", fillImage);
}

void IconGaugeItem::SetValue(int value, int maxValue) {
  _value = value;
  // Divided as floats, since 1 of 5 would be 0 in integers and hide the fill; as 0.2 it shows.
  fillImage->node().SetActive(static_cast<float>(value) / static_cast<float>(maxValue) > 0);
}

void IconGaugeItem::SetSprite(const Sprite* bg, const Sprite* fill) {
  bgImage->sprite = bg;
  fillImage->sprite = fill;
}

void IconGauge::Describe(Fields& fields) {
  fields("iconTemplate", iconTemplate);
  fields("numberUnit", numberUnit);
}

void IconGauge::Start() {
  iconTemplate->SetActive(false);
}

void IconGauge::Init(int maxValue, int value) {
  // The unit is a divisor below and in the icons' fill test, so zero or less is refused before
  // anything is cleared.
  if (numberUnit <= 0) throw Error("{} needs a positive numberUnit", node().Path());
  Clear();
  _maxValue = maxValue;
  // Set before the icons are made, because ShareOf reads it.
  _value = value;
  // Rounds up, so a part of a unit still gets an icon: a maximum of 10 with unit 4 gives 9 / 4 + 1
  // = 3. A maximum of 0 or less gives none.
  const int count = maxValue > 0 ? (maxValue - 1) / numberUnit + 1 : 0;
  for (int index = 0; index < count; ++index) MakeIcon(ShareOf(index));
}

void IconGauge::SetValue(int v) {
  _value = v;
  for (int index = 0; index < std::ssize(_items); ++index)
    _items[index]->SetValue(ShareOf(index), numberUnit);
}

int IconGauge::ShareOf(int index) const {
  // With value 6 and unit 4, the icons 0, 1 and 2 get 4, 2 and 0. A negative value counts as 0,
  // and what exceeds the last icon is not shown.
  return std::min(std::max(std::max(_value, 0) - index * numberUnit, 0), numberUnit);
}

void IconGauge::SetSprite(const Sprite* sprite) {
  _sprite = sprite;
  for (const auto& item : _items) item->SetSprite(sprite, sprite);
}

void IconGauge::Clear() {
  for (const auto& item : std::exchange(_items, {})) {
    if (!item) continue;
    item->node().SetActive(false);  // Or it would keep its place in this frame's layout.
    item->node().Destroy();
  }
}

void IconGauge::MakeIcon(int v) {
  Node& icon = Instantiate(iconTemplate, &node());
  // Start switches the template off, so a copy has to be switched on by itself.
  icon.SetActive(true);
  auto& item = icon.Require<IconGaugeItem>();
  item.SetValue(v, numberUnit);
  if (_sprite) item.SetSprite(_sprite, _sprite);
  _items.emplace_back(&item);
}

}  // namespace df
