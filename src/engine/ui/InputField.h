#pragma once

#include <string>

#include "engine/ui/PointerEvent.h"
#include "engine/ui/UiComponent.h"

namespace df {

class Text;
struct Keystroke;

/// One line that the player types into, with or without an input method. A click begins the editing; Return,
/// Escape or a click elsewhere ends it.
class InputField : public UiComponent, public PressHandler {
 public:
  /// Assigning it fires no event.
  std::string text;
  /// In characters; 0 sets no limit.
  int characterLimit = 0;
  bool interactable = true;
  /// Shows the text. It is moved sideways to keep the caret in view, so it belongs under a Mask.
  Handle<Text> label;
  /// Shown while there is no text.
  Handle<Text> placeholder;
  /// A child of the label, anchored to its left edge.
  Handle<UiRect> caret;
  /// Active during the editing.
  Handle<Node> highlight;
  Event<std::string> onValueChanged, onEndEdit;
  /// After onEndEdit, when Return ended the editing.
  Event<std::string> onSubmit;

  bool isFocused() const { return _focused == this; }
  /// Some field is being typed into: the keys are the player's words, not moves.
  static bool AnyFocused() { return _focused; }
  /// Begins the editing, with the caret at the end.
  void Focus();
  void Unfocus();

  void Describe(Fields& fields) override;
  void OnEnable() override { Show(); }
  void Update() override;
  void LateUpdate() override { Show(); }
  void OnDisable() override;
  void OnPointerDown(const PointerEvent& event) override;

 private:
  void Take(const Keystroke& keystroke);
  void Insert(std::string_view typed);
  void Replace(std::size_t from, std::size_t count, std::u32string_view with);
  void MoveCaret(std::size_t index);
  /// What can be added of `typed`: no control characters, and no more than the limit allows.
  std::u32string Admitted(std::string_view typed) const;
  void ReleaseKeyboard();
  void Show();
  void ShowCaret(std::size_t index);

  static inline Handle<InputField> _focused;
  /// Counts characters.
  std::size_t _caretIndex = 0;
  double _caretMovedAt = 0;
  std::int64_t _focusFrame = -1;
  float _scroll = 0;
};

}  // namespace df
