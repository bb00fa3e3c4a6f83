/*
 * Builds the list afresh each time it opens: every option gets a copy of `item` whose toggle calls
 * Select with that row's index. Select, Escape and disabling all go through Close, which hides the
 * list and destroys the copies.
 */
#include "engine/ui/Dropdown.h"

#include "engine/input/Input.h"
#include "engine/scene/Fields.h"
#include "engine/templates/Templates.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace df {

void Dropdown::Describe(Fields& fields) {
  Clickable::Describe(fields);
  fields("options", options);
  fields("value", value);
  fields("caption", caption);
  fields("list", list);
  fields("item", item);
  fields("onValueChanged", onValueChanged);
  fields.Operation("CloseList", &Dropdown::Close);
}

void Dropdown::Select(int index) {
  Close();
  if (index < 0 || index >= std::ssize(options)) throw Error("{} has no option {}", node().Path(), index);
  // The value is stored before the event fires, so listeners read the new one; picking the current
  // option fires nothing.
  if (std::exchange(value, index) != index) onValueChanged(index);
}

void Dropdown::Open() {
  Close();
  for (int index = 0; index < std::ssize(options); ++index) AddRow(index);
  list->SetActive(!options.empty());
}

void Dropdown::AddRow(int index) {
  Node& row = Instantiate(item, item->parent());
  _rows.emplace_back(&row);
  row.name = fmt::format("Option{}", index);
  row.SetActive(true);
  if (Text* label = row.GetInChildren<Text>()) label->text = options[index];
  Toggle& toggle = row.Require<Toggle>();
  toggle.SetOnWithoutNotify(index == value);
  // The toggle's new state is ignored, so a change to off also selects the row and closes the
  // list.
  toggle.onValueChanged.Add(Owned([this, index](bool) { Select(index); }));
}

void Dropdown::Close() {
  if (list) list->SetActive(false);
  // The member is emptied before the loop, so a nested Close finds no rows to destroy again.
  for (const Handle<Node>& row : std::exchange(_rows, {})) {
    if (row) row->Destroy();
  }
}

// The open list lies over the whole screen, so no Escape of the panel under it answers: the list closes
// first, as it does for a click beside it.
void Dropdown::Update() {
  if (!list || !list->activeInHierarchy() || !Input::Pressed(Key::Escape)) return;
  Input::Take(Key::Escape);
  Close();
}

void Dropdown::LateUpdate() {
  // An index outside the options shows an empty caption.
  if (caption) caption->text = value >= 0 && value < std::ssize(options) ? options[value] : "";
}

void Dropdown::OnDisable() {
  Clickable::OnDisable();
  Close();
}

}  // namespace df
