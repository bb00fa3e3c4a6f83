#pragma once

#include <optional>
#include <string>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace df {

class FadeGroup;
class Text;

/// A short announcement in the middle of the screen, with an optional second line.
class CenterText : public Component {
 public:
  Handle<FadeGroup> canvasGroup;
  Handle<Text> content;

  CenterText& Set(std::string text, std::optional<std::string> subText);
  /// Also removes the second line.
  CenterText& SetText(std::string text) { return Set(std::move(text), std::nullopt); }
  CenterText& SetSubText(std::optional<std::string> subText) { return Set(_mainText, std::move(subText)); }
  CenterText& SetColor(Color color);
  void ReloadText();
  void Show();

  void Describe(Fields& fields) override;

 private:
  std::string _mainText;
  std::optional<std::string> _subText;
  Tween _sequence;
};

}  // namespace df
