#include "playthrough/LabVisit.h"

#include <map>
#include <set>

#include "battle/Scene_Game.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiRect.h"
#include "playthrough/Hands.h"
#include "screens/lab/EquipmentListItem.h"
#include "screens/lab/LabItems.h"
#include "screens/lab/LabPanel.h"
#include "screens/story/TutorialPanel.h"
#include "units/equipment/EquipmentManager.h"

namespace df {
namespace {

using Part = ResourceEquipment::Part;

const std::map<Part, std::string_view> kTabs{{Part::FrontA, "FrontATab"},
                                             {Part::FrontB, "FrontBTab"},
                                             {Part::Back, "BackTab"},
                                             {Part::Top, "TopTab"},
                                             {Part::Bottom, "BottomTab"}};
constexpr float kAnimationTime = 0.3f;

int PriceOf(const BaseEquipment& item) {
  return item.level == 0 ? item.resEquipment->craftCost
                         : LabItems::GetUpgradeCost(item).value_or(std::numeric_limits<int>::max());
}

/// The barrel is worth twice its price.
const BaseEquipment* BestBuy() {
  const auto dearness = [](const BaseEquipment& item) {
    return PriceOf(item) * (item.resEquipment->part == Part::FrontA ? 1 : 2);
  };
  const BaseEquipment* best = nullptr;
  std::set<Part> seen;
  for (const BaseEquipment* item : EquipmentManager::Instance().GetAll()) {
    const Part part = item->resEquipment->part;
    if (!kTabs.contains(part) || !seen.insert(part).second || item->level >= LabPanel::kMaxLevel) continue;
    if (PriceOf(*item) <= Scene_Game::Instance->energy && (!best || dearness(*item) < dearness(*best)))
      best = item;
  }
  return best;
}

const EquipmentListItem& OpenFirstRow(const LabPanel& lab, Part part, Hands& hands) {
  hands.Tap(*lab.node().Find(kTabs.at(part)));
  hands.Wait(kAnimationTime);
  const auto& row = *lab.layoutContent->node().GetInChildren<EquipmentListItem>();
  hands.Tap(row.toggleButton->node());
  hands.Wait(kAnimationTime);
  return row;
}

/// False when the tap bought nothing.
bool Buy(const LabPanel& lab, const BaseEquipment& item, Hands& hands) {
  const int level = item.level;
  const EquipmentListItem& row = OpenFirstRow(lab, item.resEquipment->part, hands);
  hands.Tap((level == 0 ? row.craftButton : row.upgradeButton)->node());
  return item.level > level;
}

}  // namespace

void VisitLab(const LabPanel& lab, Hands& hands) {
  hands.Wait(kAnimationTime);
  if (lab.tutorial->isActiveAndEnabled()) {
    OpenFirstRow(lab, Part::Back, hands);
    hands.Tap(lab.tutorial->close->node());
  }
  while (const BaseEquipment* item = BestBuy()) {
    if (!Buy(lab, *item, hands))
      throw Error("the lab did not sell item {} at level {}", item->id, item->level);
  }
  hands.Tap(*lab.node().Find("Close"));
  hands.Wait(kAnimationTime);
}

}  // namespace df
