/*
 * Turns one Event element into a typed offer: fixed fields become members, while each selection
 * and both outcomes keep their children as name-to-text maps.
 */
#include "data/tables/ResourceEvent.h"

#include "data/tables/RowElement.h"

namespace df {
namespace {

// The four names skipped here never reach the map, so looking one up there finds nothing. Another
// child may occur once; a repeat is a ContentError.
TextMap FetchValues(const RowElement& element) {
  TextMap values;
  for (const auto& child : element.children()) {
    if (!child.NamedAnyOf({"Name", "Content", "EnergyCost", "HpCost"}))
      child.AddTo(values, child.name(), child.text());
  }
  return values;
}

}  // namespace

const TableFormat ResourceEvent::kFormat{
    .className = "ResourceEvent",
    .files = {"Events"},
    .rowElement = "Event",
    .noListText = "Events are null!",
    .loadedText = "Loaded {0} events.",
};

ResourceEvent::ResourceEvent(const RowElement& row) {
  id = row.Attribute("ID", -1);
  type = row.Child("Type", Type::Normal);
  name = row.Child("Name");
  content = row.Child("Content");
  say = row.Child("Say");
  energyCost = row.Child("EnergyCost", 0);
  hpCost = row.Child("HpCost", 0);
  successRate = row.Child("SuccessRate", 50);
  // Selections add up in file order, but a later Success or Fail replaces the earlier map as a
  // whole.
  for (const auto& child : row.children()) {
    if (child.name() == "Selection") {
      selections.push_back(
          {child.Attribute("ID", -1), child.Attribute("Type", SelectionType::Talk), FetchValues(child)});
    } else if (child.name() == "Success") {
      success = FetchValues(child);
    } else if (child.name() == "Fail") {
      fail = FetchValues(child);
    }
  }
}

}  // namespace df
