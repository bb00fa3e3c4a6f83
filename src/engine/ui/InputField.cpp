/*
 * Edits one line of text from the keystrokes of each frame, with one focused field shared by the
 * whole class. Update passes keystrokes to Take, and changes of the text end in Replace, which
 * also moves the caret and fires onValueChanged. In LateUpdate, Show rebuilds the label from the
 * text and any unfinished composition, then places the caret and scrolls the line. Positions count
 * code points, while `text` holds encoded bytes, so it is converted before it is indexed.
 */
#include "engine/ui/InputField.h"

#include "engine/base/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/Fields.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace df {
namespace {

constexpr double kBlinkPeriod = 1;

}  // namespace

void InputField::Describe(Fields& fields) {
  fields("text", text);
  fields("characterLimit", characterLimit);
  fields("interactable", interactable);
  fields("label", label);
  fields("placeholder", placeholder);
  fields("caret", caret);
  fields("highlight", highlight);
  fields("onValueChanged", onValueChanged);
  fields("onEndEdit", onEndEdit);
  fields("onSubmit", onSubmit);
  fields.Operation("Focus", &InputField::Focus);
}

void InputField::Focus() {
  if (!interactable || !isActiveAndEnabled()) return;
  // The other field must finish while it still holds the focus, or its Unfocus would return early
  // and skip its onEndEdit.
  if (_focused && !isFocused()) _focused->Unfocus();
  _focused = this;
  _focusFrame = Time::frame();
  MoveCaret(std::u32string::npos);

  const Affine toScreen = Canvas::WorldToScreen(node()) * node().worldTransform();
  const Bounds area = rect().localBounds();
  Input::StartTextInput({toScreen.Apply(area.min), toScreen.Apply(area.max)});
}

void InputField::Unfocus() {
  if (!isFocused()) return;
  // The syllable being composed is on show already, so the player expects to keep it.
  const std::string unfinished = Input::composition();
  ReleaseKeyboard();
  Insert(unfinished);
  onEndEdit(text);
}

void InputField::ReleaseKeyboard() {
  _focused = nullptr;
  Input::StopTextInput();
}

void InputField::OnDisable() {
  // Ends the editing without keeping the composition or firing onEndEdit.
  if (isFocused()) ReleaseKeyboard();
}

void InputField::OnPointerDown(const PointerEvent& event) {
  const bool composing = isFocused() && !Input::composition().empty();
  // Marks the press as this field's own even while composing, so that Update does not take it for
  // a click elsewhere.
  _focusFrame = Time::frame();
  if (composing) return;
  Focus();
  if (!isFocused()) return;

  const float x = event.PositionIn(label->node()).x - label->rect().localBounds().min.x;
  const auto isBefore = [x](const PlacedGlyph& placed) { return placed.pen.x + placed.width() / 2 < x; };
  // The caret goes after the glyphs whose middle lies left of the press. With glyphs 10 wide, a
  // press at 16 passes the middles 5 and 15 and gives index 2.
  MoveCaret(std::ranges::count_if(label->layout().glyphs, isBefore));
}

void InputField::Update() {
  for (const Keystroke& keystroke : Input::typed()) {
    // Checked for each keystroke, since an earlier one may have ended the editing.
    if (isFocused()) Take(keystroke);
  }
  if (!interactable || (Input::PointerPressed() && _focusFrame != Time::frame())) Unfocus();
}

void InputField::Take(const Keystroke& keystroke) {
  if (!keystroke.text.empty()) return Insert(keystroke.text);
  // While a syllable is being composed, the keys belong to the input method.
  const bool endsEditing = keystroke.key == Key::Return || keystroke.key == Key::Escape;
  if (!Input::composition().empty() && !endsEditing) return;

  const std::size_t index = std::min(_caretIndex, ToCodePoints(text).size());
  // At the start both indices are 0, so Backspace removes nothing and fires no event.
  const std::size_t previous = index > 0 ? index - 1 : 0;
  switch (keystroke.key) {
    case Key::Backspace:
      return Replace(previous, index - previous, {});
    case Key::Delete:
      return Replace(index, 1, {});
    case Key::LeftArrow:
      return MoveCaret(previous);
    case Key::RightArrow:
      return MoveCaret(index + 1);
    case Key::Home:
      return MoveCaret(0);
    case Key::End:
      return MoveCaret(std::u32string::npos);
    case Key::Escape:
      return Unfocus();
    case Key::Return:
      // Comes first, so that onEndEdit precedes onSubmit and the submitted text includes any
      // composition.
      Unfocus();
      return onSubmit(text);
    default:
      return;
  }
}

std::u32string InputField::Admitted(std::string_view typed) const {
  std::u32string characters = ToCodePoints(typed);
  std::erase_if(characters, IsControl);
  if (characterLimit <= 0) return characters;
  // With a limit of 10 and 8 characters present, 2 more fit; a text already over the limit admits
  // none.
  return characters.substr(0, std::max<std::ptrdiff_t>(0, characterLimit - std::ssize(ToCodePoints(text))));
}

void InputField::Insert(std::string_view typed) {
  Replace(_caretIndex, 0, Admitted(typed));
}

void InputField::Replace(std::size_t from, std::size_t count, std::u32string_view with) {
  std::u32string characters = ToCodePoints(text);
  // The text may have been assigned a shorter value since the caret last moved.
  from = std::min(from, characters.size());
  const std::string before = std::exchange(text, FromCodePoints(characters.replace(from, count, with)));
  // Done before the event, so that listeners find the caret in its new place.
  MoveCaret(from + with.size());
  if (text != before) onValueChanged(text);
}

void InputField::MoveCaret(std::size_t index) {
  _caretIndex = std::min(index, ToCodePoints(text).size());
  _caretMovedAt = Time::unscaledNow();
}

void InputField::Show() {
  std::u32string shown = ToCodePoints(text);
  const std::u32string unfinished = isFocused() ? Admitted(Input::composition()) : U"";
  const std::size_t index = std::min(_caretIndex, shown.size());
  // Only the shown copy gets the composition; `text` stays as it was until the input is committed.
  shown.insert(index, unfinished);

  label->text = FromCodePoints(shown);
  label->richText = label->wrap = false;
  if (placeholder) placeholder->SetEnabled(shown.empty());
  if (highlight) highlight->SetActive(isFocused());
  // Without focus the index is 0, which scrolls the line back to its beginning.
  ShowCaret(isFocused() ? index + unfinished.size() : 0);
}

void InputField::ShowCaret(std::size_t index) {
  const std::vector<PlacedGlyph>& glyphs = label->layout().glyphs;
  const float end = glyphs.empty() ? 0 : glyphs.back().pen.x + glyphs.back().width();
  const float x = index < glyphs.size() ? glyphs[index].pen.x : end;

  UiRect& line = label->rect();
  const float width = std::max(0.f, line.size().x);
  // The inner clamp keeps the caret in view and the outer one stops at the ends of the text. With
  // a width of 100, an end of 150 and the caret at 130, a scroll of 0 becomes 30.
  const float scroll = std::clamp(std::clamp(_scroll, x - width, x), 0.f, std::max(0.f, end - width));
  // Moves the label by the change alone, here -30, which keeps whatever position the layout gave
  // it.
  line.SetAnchoredPosition(line.anchoredPosition() + Vec2(std::exchange(_scroll, scroll) - scroll, 0));

  if (!caret) return;
  // Each caret move restarts the blink in its lit half, so the caret stays visible while the
  // player types.
  const bool lit = std::fmod(Time::unscaledNow() - _caretMovedAt, kBlinkPeriod) < kBlinkPeriod / 2;
  caret->node().SetActive(isFocused() && lit);
  caret->SetAnchoredPosition({x, caret->anchoredPosition().y});
}

}  // namespace df
