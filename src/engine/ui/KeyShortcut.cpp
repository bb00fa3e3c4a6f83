/*
 * Lists the enabled shortcuts in a shared service and stamps each with a rising number when it is
 * enabled. Each frame a shortcut checks its own pressed keys and yields to any later-stamped one
 * that has the same key and can answer too. Whether it can answer is settled by a pointer cast at
 * the middle of its button.
 */
#include "engine/ui/KeyShortcut.h"

#include "engine/base/Service.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Pointers.h"

namespace df {
namespace {

/// Every shortcut that is showing.
struct Shortcuts {
  std::vector<Handle<KeyShortcut>> shown;
  long shows = 0;
};

/// Whether a click in the middle of the button would reach it: it is not covered by another panel.
bool Uncovered(const Node& button) {
  const std::vector<Node*> hits = Pointers::Cast(Canvas::ScreenBounds(button).center());
  // The front hit may be a label inside the button, so its ancestors count as well.
  for (const Node* at = hits.empty() ? nullptr : hits.front(); at; at = at->parent()) {
    if (at == &button) return true;
  }
  return false;
}

}  // namespace

void KeyShortcut::Describe(Fields& fields) {
  fields("keys", keys);
  fields("button", button);
}

void KeyShortcut::OnEnable() {
  if (!button) button = node().Get<Clickable>();
  Shortcuts& all = Service<Shortcuts>();
  _shownAt = ++all.shows;
  all.shown.push_back(this);
}

void KeyShortcut::OnDisable() {
  std::erase_if(Service<Shortcuts>().shown,
                [this](const Handle<KeyShortcut>& one) { return !one || one == this; });
}

bool KeyShortcut::Answers() const {
  return button && button->isActiveAndEnabled() && button->interactable && Uncovered(button->node());
}

void KeyShortcut::Update() {
  for (const Key key : keys) {
    if (!Input::Pressed(key) || !Answers()) continue;
    const auto& shown = Service<Shortcuts>().shown;
    const bool onTop = std::ranges::none_of(shown, [&](const Handle<KeyShortcut>& other) {
      return other && other != this && other->_shownAt > _shownAt && other->Answers() &&
             std::ranges::find(other->keys, key) != other->keys.end();
    });
    if (!onTop) continue;
    Input::Take(key);
    button->OnPointerClick({});
    // One click a frame at most, even when two of its keys go down together.
    return;
  }
}

}  // namespace df
