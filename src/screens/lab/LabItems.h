#pragma once

#include <optional>
#include <string>

namespace df {

class BaseEquipment;

/// What the lab's widgets all need to know about an owned item.
namespace LabItems {

/// Whether it has been neither looked at nor worn.
bool IsNew(const BaseEquipment& item);
/// Saves that it has been looked at.
void MarkSeen(const BaseEquipment& item);
/// The price of its next level. None when it is not crafted or at the top, and none when its row has no slot
/// or no such price, which is logged.
std::optional<int> GetUpgradeCost(const BaseEquipment& item);
/// "Rail Barrel IV".
std::string WithLevel(const std::string& name, const BaseEquipment& item);

}  // namespace LabItems
}  // namespace df
