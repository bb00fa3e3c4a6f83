#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace df {

class Text;
class UiRect;

/// The message box. It hides itself before it reports the answer.
class Popup : public Component {
 public:
  enum class Type { Ok, YesNo };

  Handle<Text> contentText;
  Handle<UiRect> okButton;
  Handle<UiRect> noButton;

  Popup& SetType(Type type);
  Popup& Show(std::string text, Callback<void(bool yes)> callback);
  void OnClickOk() { Answer(true); }
  void OnClickNo() { Answer(false); }

  void Describe(Fields& fields) override;

 private:
  void Answer(bool yes);

  Callback<void(bool)> _callback;
};

}  // namespace df
