/*
 * Pairs a look's id with the callback that a click passes it to; a click does not move the mark,
 * which changes only through SetSelected.
 */
#include "screens/abilities/UICustomizeItem.h"

#include "engine/scene/Fields.h"

namespace df {

void UICustomizeItem::Describe(Fields& fields) {
  fields("characterFace", characterFace);
  fields("selectedObject", selectedObject);
  fields.Operation("OnClick", &UICustomizeItem::OnClick);
}

void UICustomizeItem::Set(int lookId, Callback<void(int)> onClick) {
  id = lookId;
  _onClick = std::move(onClick);
  // Clears the mark that an earlier use of the item may have left.
  SetSelected(false);
}

void UICustomizeItem::SetSelected(bool isSelected) {
  selectedObject->SetActive(isSelected);
}

}  // namespace df
