/*
 * Shows a badge for each item family that has been reported and explains a family's set steps when
 * its badge is clicked. Awake hides the badges and ties each to a type by its position; Set then
 * reveals and fills the one that matches. Awake must therefore run first, or it would hide badges
 * already shown.
 */
#include "screens/abilities/SetEffectPanel.h"

#include "core/text/Localizer.h"
#include "engine/scene/Fields.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Text.h"
#include "screens/abilities/NumberList.h"
#include "screens/abilities/SetEffectItem.h"
#include "units/equipment/EquipmentManager.h"

namespace df {
namespace {

using Type = ResourceEquipment::Type;

constexpr float kFadeTime = 0.5f;
constexpr int kItemsPerStep = 3;

std::string DescribeSet(Type type) {
  const auto steps = ResourceEquipment::GetAll([type](const ResourceEquipment& row) {
    return row.equipType == ResourceEquipment::EquipType::Set && row.type == type;
  });
  // A family without set rows gets a fixed text instead of an empty popup.
  if (steps.empty()) return LocalizerUtility::L("Set_None");

  std::string text;
  int needed = 0;
  for (const ResourceEquipment* step : steps) {
    // Each step asks for three items more than the one before, so the lines read (3), (6), (9) in
    // the order of the rows. Steps that the player does not have are greyed.
    needed += kItemsPerStep;
    const std::string line =
        fmt::format("({}) {}: {}", needed, LocalizerUtility::L(step->name), LocalizerUtility::L(step->desc));
    if (!text.empty()) text += '\n';
    text += EquipmentManager::Instance().Has(step->id) ? line : "<color=#999999>" + line + "</color>";
  }
  return text;
}

}  // namespace

void SetEffectPanel::Describe(Fields& fields) {
  fields("canvasGroup", canvasGroup);
  fields("items", items);
  fields("setDescPopup", setDescPopup);
  fields("setDescText", setDescText);
  fields.Operation("Set", &SetEffectPanel::SetListed);
  fields.Operation("Show", &SetEffectPanel::Show);
  fields.Operation("Hide", &SetEffectPanel::Hide);
  fields.Operation("OnClickItem", &SetEffectPanel::OnClickItem);
}

void SetEffectPanel::Awake() {
  Instance = this;
  setDescPopup->node().SetActive(false);
  for (int i = 0; i < std::ssize(items); ++i) {
    items[i]->node().SetActive(false);
    // Position 0 stands for type value 1, so Set finds a badge at id - 1 and ignores ids outside
    // the list.
    items[i]->SetType(static_cast<Type>(i + 1));
  }
}

void SetEffectPanel::Set(Type type, int count, int level) {
  const int id = static_cast<int>(type);
  if (id < 1 || id > std::ssize(items)) return;
  items[id - 1]->node().SetActive(true);
  items[id - 1]->Set(id, count, level);
}

void SetEffectPanel::SetListed(const std::string& typeCountLevel) {
  const std::vector<int> numbers = ParseNumberList(typeCountLevel);
  // The text "2 4 1" fills the second badge with count 4 and level 1. Fewer than three numbers
  // throw.
  Set(static_cast<Type>(numbers.at(0)), numbers.at(1), numbers.at(2));
}

void SetEffectPanel::FadeTo(float alpha) {
  // An earlier fade is stopped so that it cannot work against the new one.
  _fade.Kill();
  _fade = Tweens::Fade(*canvasGroup, alpha, kFadeTime);
}

void SetEffectPanel::OnClickItem(SetEffectItem& item) {
  ShowDesc(DescribeSet(item.type));
}

}  // namespace df
