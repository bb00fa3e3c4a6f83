#pragma once

#include <algorithm>

#include "engine/base/Math.h"
#include "units/equipment/EquipmentManager.h"

namespace df {

/// What spending `cost` energy really takes from the purse, with the discount of the equipped items.
inline int DiscountedCost(int cost) {
  const float discount = EquipmentManager::Instance().GetValueSumF("DecreaseEnergyCostPer");
  if (discount <= 0) return cost;
  return std::max(0, TruncateToInt(static_cast<float>(cost) * (100 - discount) / 100));
}

}  // namespace df
