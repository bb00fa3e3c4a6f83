#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace df {

class InputField;
class Text;

/// Asks the developer for one line of text.
class InputPopup : public Component {
 public:
  Handle<Text> contentText;
  Handle<InputField> inputField;

  InputPopup& Show(std::string prompt, Callback<void(const std::string&)> callback);
  /// Without it the field keeps what it held.
  InputPopup& SetDefaultText(std::string text);
  void OnClickOk();
  void OnClickNo();

  void Describe(Fields& fields) override;

 private:
  Callback<void(const std::string&)> _callback;
};

}  // namespace df
