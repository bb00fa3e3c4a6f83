#pragma once

#include <string>
#include <vector>

namespace df {

class RowElement;

/// The fields that equipment and ability rows have in common. A row made in code starts with all of them
/// zero.
struct PickupRow {
  int id = 0;
  std::string name;
  std::string desc;
  std::string unlockDesc;
  std::string story;
  std::string imageName;
  std::string cardImageName;
  std::string disabledImageName;
  /// It acts once when it is added, and is not kept.
  bool instant = false;
  /// How many the random picks hand out; 0 or less is no limit.
  int maxCount = 0;
  /// The ids of owned items that adding this one removes.
  std::vector<int> consumes;
  /// The shop price in energy.
  int cost = 0;
  int priorityAltarIndex = 0;
  /// A ResourceItem that the player then wears, when above 0.
  int avatarItem = 0;
  int avatarPriority = 0;

 protected:
  PickupRow() = default;
  explicit PickupRow(const RowElement& row);

  /// The children of `row` that are free-form values. Some of them fill a typed field as well.
  static std::vector<RowElement> FreeFormChildren(const RowElement& row);
};

}  // namespace df
