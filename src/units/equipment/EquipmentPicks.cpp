/*
 * Chooses which items to offer, as ids, and changes nothing that the player owns. Each pick first
 * builds a pool of rows that pass the conditions, then leaves the choice to Draw, which also
 * respects what the same offer already holds. Boxes narrow the pool by rarity and family, the shop
 * puts priority rows first, and a boss offers successors of owned items before one boss-only row.
 */
#include "core/utility/RandomChoice.h"
#include "units/equipment/EquipmentManager.h"

namespace df {
namespace {

using Rarity = ResourceEquipment::Level;
using Family = ResourceEquipment::Type;
using Condition = ResourceEquipment::Condition;

constexpr int kNothing = -1;
constexpr std::size_t kDrawsPerRow = 10;
constexpr std::size_t kShopPicks = 3;
constexpr int kShopStapleId = 1501;
constexpr std::size_t kBossUpgradePicks = 2;

/// What one kind of box may hold.
struct BoxContents {
  int npcId;
  Rarity lowest;
  Rarity highest;
  std::optional<Family> family;
};

// Both rarity bounds are inclusive, and an empty family admits all of them. The bounds are
// compared as enum values, so Level must stay ordered from the lowest rarity to the highest.
constexpr BoxContents kBoxes[] = {
    {30101, Rarity::Normal, Rarity::Normal, {}},
    {30102, Rarity::Normal, Rarity::Unique, {}},
    {30103, Rarity::Rare, Rarity::Unique, {}},
    {30104, Rarity::Unique, Rarity::Unique, {}},
    {30105, Rarity::Unique, Rarity::Legend, Family::Engineer},
    {30106, Rarity::Unique, Rarity::Legend, Family::Scientist},
    {30107, Rarity::Unique, Rarity::Legend, Family::Agent},
    {30108, Rarity::Unique, Rarity::Legend, Family::Prototype},
};

bool Contains(const std::vector<int>& ids, int id) {
  return std::ranges::count(ids, id) > 0;
}

// ConditionMatch judges NoEquipment by what is owned. Ids picked for the same offer are not owned
// yet, so they are checked here.
bool IsExcludedBy(const ResourceEquipment& row, const std::vector<int>& picked) {
  return Contains(picked, row.id) || std::ranges::any_of(row.conditions, [&](const Condition& condition) {
           return condition.type == Condition::Type::NoEquipment && Contains(picked, condition.value);
         });
}

}  // namespace

// A row without conditions matches. When altarCondition is false, the two altar conditions count
// as met whatever the index.
bool EquipmentManager::ConditionMatch(const ResourceEquipment& row, bool altarCondition,
                                      int altarIndex) const {
  return std::ranges::all_of(row.conditions, [&](const Condition& condition) {
    switch (condition.type) {
      case Condition::Type::HasEquipment:
        return Has(condition.value);
      case Condition::Type::NoEquipment:
        return !Has(condition.value);
      case Condition::Type::MinAltarIndex:
        return !altarCondition || altarIndex >= condition.value;
      case Condition::Type::OnlyAltarIndex:
        return !altarCondition || altarIndex == condition.value;
      default:
        return true;
    }
  });
}

EquipmentManager::Rows EquipmentManager::GetNormalItems(const RowFilter& cond) const {
  return ResourceEquipment::GetAll([&](const ResourceEquipment& row) {
    return !row.instant && !row.IsBossOnly() && row.equipType == ResourceEquipment::EquipType::Item &&
           ConditionMatch(row, false, 0) && !Has(row.id) && (!cond || cond(row));
  });
}

// When several rows consume the item, the first one in the order of GetAll is taken. A row that
// lists itself among its ingredients is not its own successor.
const ResourceEquipment* EquipmentManager::GetNextAbility(int id) const {
  const Rows successors = ResourceEquipment::GetAll([&](const ResourceEquipment& row) {
    return row.id != id && Contains(row.consumes, id) && ConditionMatch(row, false, 0);
  });
  return successors.empty() ? nullptr : successors.front();
}

// Rejected rows are drawn again rather than filtered out, so a row listed twice has twice the
// chance. The limit ends the loop when nothing fits: a pool of 5 allows 50 draws, an empty one
// none. Since the draws are random, callers must expect kNothing even where some row would have
// fitted. A maxCount of 0 means no limit.
int EquipmentManager::Draw(const Rows& pool, const std::vector<int>& picked) const {
  for (std::size_t draw = 0; draw < kDrawsPerRow * pool.size(); ++draw) {
    const ResourceEquipment& row = *Utility::Pick(pool);
    const bool ownsEnough = row.maxCount > 0 && GetEquipmentCount(row.id) >= row.maxCount;
    if (!ownsEnough && !IsExcludedBy(row, picked)) return row.id;
  }
  return kNothing;
}

int EquipmentManager::PickEquipment(const RowFilter& cond) const {
  Rows pool = GetNormalItems(cond);
  if (GetValueSum("ItemBoxBonusRate") > 0) {
    // Walks a copy, because adding to the pool would invalidate the loop's iterators. With four
    // Normal rows and one Rare, the Rare goes from 1 entry in 5 to 2 in 6.
    for (const ResourceEquipment* row : Rows(pool)) {
      if (row->level == Rarity::Rare || row->level == Rarity::Unique) pool.push_back(row);
    }
  }
  return Draw(pool, {});
}

int EquipmentManager::PickBoxEquipment(int npcID) const {
  // An id that is not in the table yields kNothing. Box 30102, for example, admits any family from
  // Normal to Unique.
  const auto* box = std::ranges::find(kBoxes, npcID, &BoxContents::npcId);
  if (box == std::end(kBoxes)) return kNothing;
  return PickEquipment([box](const ResourceEquipment& row) {
    return row.level >= box->lowest && row.level <= box->highest && (!box->family || row.type == box->family);
  });
}

std::vector<int> EquipmentManager::PickShopEquipments(int altarIndex) const {
  const Rows pool = GetNormalItems([](const ResourceEquipment& row) { return row.level != Rarity::Legend; });
  std::vector<int> picked;
  for (const ResourceEquipment* row : pool) {
    // The test for at least 1 keeps rows with an index of 0 from gaining priority at altar 0.
    const bool hasPriority = row->priorityAltarIndex >= 1 && row->priorityAltarIndex == altarIndex;
    if (hasPriority && picked.size() < kShopPicks) picked.push_back(row->id);
  }
  for (std::size_t place = picked.size(); place < kShopPicks; ++place) {
    if (const int id = Draw(pool, picked); id != kNothing) picked.push_back(id);
  }
  // Added after the draws, so the staple takes none of the three places and stands first. With one
  // priority row there are two draws, and a full offer is 4 ids; failed draws make it shorter.
  picked.insert(picked.begin(), kShopStapleId);
  return picked;
}

std::vector<int> EquipmentManager::PickBossEquipments() const {
  // Altar conditions are on here with an index of -1, so a row that asks for altar 0 or later is
  // not offered.
  const auto isOffered = [this](const ResourceEquipment& row) { return ConditionMatch(row, true, -1); };
  std::vector<int> picked;

  std::vector<BaseEquipment*> owned = GetAll();
  // Shuffled so that the two upgrade places do not always go to the items acquired first.
  Utility::Shuffle(owned);
  for (const BaseEquipment* item : owned) {
    const ResourceEquipment* next = GetNextAbility(item->id);
    // Two owned items can lead to the same successor, which must be offered once.
    if (next && isOffered(*next) && !Contains(picked, next->id)) picked.push_back(next->id);
    if (picked.size() == kBossUpgradePicks) break;
  }

  const Rows trophies = ResourceEquipment::GetAll(
      [&](const ResourceEquipment& row) { return row.IsBossOnly() && isOffered(row); });
  if (const int id = Draw(trophies, picked); id != kNothing) picked.push_back(id);
  return picked;
}

}  // namespace df
