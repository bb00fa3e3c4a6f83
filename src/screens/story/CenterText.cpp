/*
 * Builds an announcement from a main text and an optional smaller line. Setting the texts only
 * changes the label; Show plays the timed fade.
 */
#include "screens/story/CenterText.h"

#include "engine/scene/Fields.h"
#include "engine/ui/Text.h"
#include "screens/story/TitleFade.h"

namespace df {

constexpr TitleFade kAnnouncementFade{.in = 0.3f, .hold = 2, .out = 0.2f};

void CenterText::Describe(Fields& fields) {
  fields("canvasGroup", canvasGroup);
  fields("content", content);
}

CenterText& CenterText::Set(std::string text, std::optional<std::string> subText) {
  _mainText = std::move(text);
  _subText = std::move(subText);
  ReloadText();
  return *this;
}

CenterText& CenterText::SetColor(Color color) {
  content->color = color;
  return *this;
}

void CenterText::ReloadText() {
  content->text = _mainText;
  // A present but empty _subText still adds a line break.
  if (_subText) content->text += "\n<color=#FFF><size=20>" + *_subText + "</size></color>";
}

void CenterText::Show() {
  // The earlier run would otherwise switch the node off in the middle of the new one.
  _sequence.Kill();
  _sequence = kAnnouncementFade.Play(node(), *canvasGroup);
}

}  // namespace df
