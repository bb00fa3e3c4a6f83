/*
 * Asks for one line of text. Show opens the popup and keeps the callback, OK closes it and passes
 * the text on, and No just closes it.
 */
#include "battle/dev/InputPopup.h"

#include "engine/scene/Fields.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace df {

void InputPopup::Describe(Fields& fields) {
  fields("contentText", contentText);
  fields("inputField", inputField);
  fields.Operation("OnClickOk", &InputPopup::OnClickOk);
  fields.Operation("OnClickNo", &InputPopup::OnClickNo);
}

InputPopup& InputPopup::Show(std::string prompt, Callback<void(const std::string&)> callback) {
  node().SetActive(true);
  contentText->text = std::move(prompt);
  _callback = std::move(callback);
  return *this;
}

InputPopup& InputPopup::SetDefaultText(std::string text) {
  inputField->text = std::move(text);
  return *this;
}

void InputPopup::OnClickOk() {
  node().SetActive(false);
  // The callback gets a copy, so changing the field from inside it does not alter its argument.
  _callback(std::string(inputField->text));
}

void InputPopup::OnClickNo() {
  node().SetActive(false);
}

}  // namespace df
