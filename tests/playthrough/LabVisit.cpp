#include "playthrough/LabVisit.h"

#include <algorithm>
#include <map>

#include "battle/Scene_Game.h"
#include "core/text/Localizer.h"
#include "engine/base/Error.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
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
/// What it keeps back for upgrading what it has just put on.
constexpr int kSavingsForANewBarrel = 150;
/// How much dearer than the cheapest upgrade the one that it has open may be.
constexpr float kStickiness = 1.5f;

int PriceOf(const BaseEquipment& item) {
  return item.level == 0 ? item.resEquipment->craftCost
                         : LabItems::GetUpgradeCost(item).value_or(std::numeric_limits<int>::max());
}

int Purse() {
  return Scene_Game::Instance->energy;
}

std::vector<BaseEquipment*> OwnedFor(Part part) {
  return EquipmentManager::Instance().GetAll(
      [part](const BaseEquipment& item) { return item.resEquipment && item.resEquipment->part == part; });
}

bool InView(const LabPanel& lab, const Node& element) {
  return lab.scrollViewRect->BoundsIn(nullptr).Contains(UiRect::Of(element)->BoundsIn(nullptr).center());
}

/// The lab lists a part's items in the order they were found, and so does the equipment. A row below the view
/// is reached as a person would: opening the row above it scrolls that one to the top.
const EquipmentListItem& OpenRow(const LabPanel& lab, const BaseEquipment& item, Hands& hands) {
  const Part part = item.resEquipment->part;
  hands.Tap(*lab.node().Find(kTabs.at(part)));
  hands.Wait(kAnimationTime);
  const auto owned = OwnedFor(part);
  const auto place = std::ranges::find(owned, &item) - owned.begin();
  const auto rows = lab.layoutContent->node().GetAllInChildren<EquipmentListItem>();
  if (place >= std::ssize(rows)) throw Error("the lab shows no row for item {}", item.id);
  const auto shows = [&](std::ptrdiff_t index) { return InView(lab, rows[index]->toggleButton->node()); };
  for (std::size_t tries = 0; !shows(place); ++tries) {
    auto lowest = place - 1;
    while (lowest >= 0 && !shows(lowest)) --lowest;
    if (lowest < 0 || tries == rows.size()) throw Error("the lab does not bring item {} into view", item.id);
    hands.Tap(rows[lowest]->toggleButton->node());
    hands.Wait(kAnimationTime);
  }
  const EquipmentListItem& row = *rows[place];
  if (!row.nameText->text.starts_with(LocalizerUtility::L(item.resEquipment->name)))
    throw Error("the lab's row {} of its tab shows \"{}\", not item {}", place, row.nameText->text, item.id);
  hands.Tap(row.toggleButton->node());
  hands.Wait(kAnimationTime);
  return row;
}

/// False when the tap bought nothing.
bool Buy(const LabPanel& lab, const BaseEquipment& item, Hands& hands) {
  const int level = item.level;
  const EquipmentListItem& row = OpenRow(lab, item, hands);
  hands.Tap((level == 0 ? row.craftButton : row.upgradeButton)->node());
  return item.level > level;
}

void PutOn(const LabPanel& lab, const BaseEquipment& item, Hands& hands) {
  if (item.level == 0) {
    if (!Buy(lab, item, hands)) throw Error("the lab did not craft item {}", item.id);
  } else {
    hands.Tap(*OpenRow(lab, item, hands).node().Find("Equip"));
  }
  if (!EquipmentManager::Instance().IsEquipped(item.id)) throw Error("item {} was not put on", item.id);
}

int Dearness(const BaseEquipment& item) {
  return PriceOf(item) * (item.resEquipment->part == Part::FrontA ? 1 : 2);
}

/// The cheapest upgrade of what it wears; a barrel is worth twice its price. It stays with the row it has
/// open unless another is much cheaper, as a person would rather not go back and forth.
const BaseEquipment* BestUpgrade(const BaseEquipment* open) {
  const BaseEquipment* best = nullptr;
  for (const BaseEquipment* item :
       EquipmentManager::Instance().GetAll([](const BaseEquipment& owned) { return owned.level > 0; })) {
    if (!EquipmentManager::Instance().IsEquipped(item->id) || item->level >= LabPanel::kMaxLevel) continue;
    if (PriceOf(*item) <= Purse() && (!best || Dearness(*item) < Dearness(*best))) best = item;
  }
  const bool openWillDo = open && open->level < LabPanel::kMaxLevel && PriceOf(*open) <= Purse() && best &&
                          Dearness(*open) <= kStickiness * static_cast<float>(Dearness(*best));
  return openWillDo ? open : best;
}

}  // namespace

void GearTaste::VisitLab(const LabPanel& lab, Hands& hands) {
  hands.Wait(kAnimationTime);
  if (lab.tutorial->isActiveAndEnabled()) {
    const auto backs = OwnedFor(Part::Back);
    if (backs.empty()) throw Error("the lab's tutorial came before any item for the back");
    OpenRow(lab, *backs.front(), hands);
    hands.Tap(lab.tutorial->close->node());
  }
  NoteWhatIsWorn();
  TryOnSomethingNew(lab, hands);
  SpendTheRest(lab, hands);
  NoteWhatIsWorn();
  hands.Tap(*lab.node().Find("Close"));
  hands.Wait(kAnimationTime);
}

void GearTaste::TryOnSomethingNew(const LabPanel& lab, Hands& hands) {
  for (const auto& [part, tab] : kTabs) {
    std::vector<const BaseEquipment*> untried;
    for (const BaseEquipment* item : OwnedFor(part)) {
      const bool affordable = item->level > 0 || item->resEquipment->craftCost <= Purse();
      if (!_worn.contains(item->id) && affordable) untried.push_back(item);
    }
    // Thrown for every part, so that what one part offers does not shift the choices for the others.
    const auto roll = _dice();
    // A barrel at its first level is weak, so it only changes barrels when it can also upgrade the new one.
    if (untried.empty() || (part == Part::FrontA && Purse() < kSavingsForANewBarrel)) continue;
    const auto pick = static_cast<std::size_t>(roll % untried.size());
    PutOn(lab, *untried[pick], hands);
    _worn.insert(untried[pick]->id);
  }
}

void GearTaste::SpendTheRest(const LabPanel& lab, Hands& hands) {
  const BaseEquipment* open = nullptr;
  const EquipmentListItem* row = nullptr;
  while (const BaseEquipment* item = BestUpgrade(open)) {
    // The row stays open after an upgrade, ready for the next.
    if (item != open) row = &OpenRow(lab, *item, hands);
    open = item;
    const int level = item->level;
    hands.Tap(row->upgradeButton->node());
    if (item->level == level) throw Error("the lab did not sell item {} at level {}", item->id, level);
  }
}

void GearTaste::NoteWhatIsWorn() {
  for (const BaseEquipment* item : EquipmentManager::Instance().GetAll()) {
    if (EquipmentManager::Instance().IsEquipped(item->id)) _worn.insert(item->id);
  }
}

}  // namespace df
