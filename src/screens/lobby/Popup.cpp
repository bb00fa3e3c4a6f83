/*
 * Shows one message at a time with one or two buttons and passes the answer to the callback given
 * to Show. SetType and Show return the box, so that calls can be chained.
 */
#include "screens/lobby/Popup.h"

#include "engine/scene/Fields.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

namespace df {
namespace {

const Vec2 kWideButton{500, 80};
const Vec2 kHalfButton{250, 80};

}  // namespace

void Popup::Describe(Fields& fields) {
  fields("contentText", contentText);
  fields("okButton", okButton);
  fields("noButton", noButton);
  fields.Operation("OnClickOk", &Popup::OnClickOk);
  fields.Operation("OnClickNo", &Popup::OnClickNo);
}

Popup& Popup::SetType(Type type) {
  okButton->SetSizeDelta(type == Type::YesNo ? kHalfButton : kWideButton);
  noButton->node().SetActive(type == Type::YesNo);
  return *this;
}

Popup& Popup::Show(std::string text, Callback<void(bool)> callback) {
  node().SetActive(true);
  contentText->text = std::move(text);
  _callback = std::move(callback);
  return *this;
}

void Popup::Answer(bool yes) {
  // Hiding comes first because the callback may open the box again, as the settings' data reset
  // does; hiding later would close that new message.
  node().SetActive(false);
  _callback(yes);
}

}  // namespace df
