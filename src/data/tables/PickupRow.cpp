/*
 * Fills the fields shared by equipment and ability rows, and sorts out which children of a row are
 * free-form values. The derived constructors run this one first and then pass the same row to
 * FreeFormChildren.
 */
#include "data/tables/PickupRow.h"

#include "data/tables/RowElement.h"

namespace df {

PickupRow::PickupRow(const RowElement& row) {
  id = row.Attribute("ID", -1);
  name = row.Child("Name");
  desc = row.Child("Desc");
  unlockDesc = row.Child("UnlockDesc");
  story = row.Child("Story");
  imageName = row.Child("Image");
  cardImageName = row.Child("CardImage", "Card_00");
  disabledImageName = row.Child("DisabledImage");
  instant = row.Child("Instant", false);
  maxCount = row.Child("MaxCount", 1);
  cost = row.Child("Cost", 0);
  priorityAltarIndex = row.Child("PriorityAltarIndex", -1);
  avatarItem = row.Child("AvatarItem", -1);
  avatarPriority = row.Child("AvatarPriority", -1);
  for (const auto& consumed : row.AllBelow("Consume")) consumes.push_back(consumed.integer());
}

// Works by exclusion: every child whose name is not listed here counts as a value. Cost and Desc
// are not listed, so they are both typed fields and values.
std::vector<RowElement> PickupRow::FreeFormChildren(const RowElement& row) {
  auto children = row.children();
  std::erase_if(children, [](const RowElement& child) {
    return child.NamedAnyOf({"Name", "Type", "Image", "CardImage", "MaxCount", "Instant", "AngelOnly",
                             "Consume", "Condition", "AbsoluteAltar", "Level", "MaxLevel", "LevelSprite"});
  });
  return children;
}

}  // namespace df
