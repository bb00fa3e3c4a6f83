#pragma once

#include <string>
#include <string_view>

#include "engine/scene/Component.h"

namespace df {

class Text;

/// Types a text into a label one character at a time, on scaled time. Tags cost no time and are kept
/// balanced, and
/// "[speed=0.2]" sets the delay for the rest of its text.
class TypeTextComponent : public Component {
 public:
  using OnComplete = Action;
  static constexpr float kUsualDelay = 0.05f;

  /// The one on this node unless another is named.
  Handle<Text> label;
  /// A text of several lines, such as a line with its translation beneath, is typed on all of them at once.
  bool linesTogether = false;

  /// Shown whole in front of the next text.
  void SetPreText(std::string prefix) { _preText = std::move(prefix); }
  /// Set it before the text: one with nothing to type completes at once.
  void SetOnComplete(OnComplete callback) { _onCompleteCallback = std::move(callback); }
  /// Starts typing with `speed` seconds a character, or with the last speed when that is not positive.
  /// Nothing happens on an inactive node.
  void SetText(std::string_view text, float speed = 0);
  /// Shows the whole text and calls the callback, also when the typing is over.
  void SkipTypeText();
  bool IsSkippable() const { return _typeTextRoutine.running(); }

  /// The text without its speed markers.
  static std::string ReplaceSpeed(std::string_view text);

  void Describe(Fields& fields) override;
  void Awake() override { Init(); }

 private:
  void Init();
  Routine TypeText(std::u32string text);
  Routine TypeLinesTogether(std::u32string text);

  float _defaultSpeed = kUsualDelay;
  std::string _finalText, _preText;
  RoutineHandle _typeTextRoutine;
  OnComplete _onCompleteCallback;
};

/// Typing for any label; each adds the component when the label has none.
namespace TypeTextComponentUtility {

void TypeText(Text& label, std::string_view text, std::string preText = {}, float speed = 0,
              TypeTextComponent::OnComplete onComplete = {});
bool IsSkippable(Text& label);
void SkipTypeText(Text& label);

}  // namespace TypeTextComponentUtility
}  // namespace df
