#include "core/text/TypeTextComponent.h"

#include "core/utility/Conversions.h"
#include "engine/scene/Fields.h"
#include "engine/text/Markup.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Text.h"

namespace df {
namespace {

constexpr std::u32string_view kSpeedMarker = U"[speed=";
/// Six characters in square brackets appear together.
constexpr std::size_t kBracketGroupLength = 8;

/// Removes the speed marker that `text` begins with, if any, and gives its delay.
std::optional<float> TakeSpeedMarker(std::u32string_view& text) {
  if (!text.starts_with(kSpeedMarker)) return std::nullopt;
  text.remove_prefix(kSpeedMarker.size());
  const std::u32string_view number = text.substr(0, text.find(U']'));
  text.remove_prefix(std::min(number.size() + 1, text.size()));
  return Utility::TryParseFloat(FromCodePoints(number)).value_or(TypeTextComponent::kUsualDelay);
}

bool StartsWithBracketGroup(std::u32string_view text) {
  return text.size() >= kBracketGroupLength && text.front() == U'[' && text[kBracketGroupLength - 1] == U']';
}

/// The part of a text that has been typed, and the tags that are open at its end.
class TypedPart {
 public:
  explicit TypedPart(std::string prefix) : _currentText(std::move(prefix)) {}

  void Take(std::u32string_view& text, std::size_t count) {
    _currentText += FromCodePoints(text.substr(0, count));
    text.remove_prefix(count);
  }

  void Take(std::u32string_view& text, const Tag& tag) {
    Take(text, tag.length);
    if (!tag.closes) {
      _open.push_back(tag.kind);
    } else if (!_open.empty()) {
      _open.pop_back();
    }
  }

  std::string Closed() const {
    std::string closed = _currentText;
    for (auto kind = _open.rbegin(); kind != _open.rend(); ++kind)
      closed += fmt::format("</{0}>", EnumName(*kind));
    return closed;
  }

 private:
  std::string _currentText;
  std::vector<Tag::Kind> _open;
};

/// One line of a text that is typed together with the others: what is left of it and what has been typed.
struct TypedLine {
  std::u32string_view rest;
  TypedPart typed{""};
  int length = 0;
  int shown = 0;

  /// Moves past markers and tags up to and including the next character; false when none is left.
  bool TypeOne(float& delay) {
    while (!rest.empty()) {
      if (const auto marked = TakeSpeedMarker(rest)) {
        delay = *marked;
      } else if (StartsWithBracketGroup(rest)) {
        typed.Take(rest, kBracketGroupLength);
        return true;
      } else if (const auto tag = Tag::At(rest)) {
        typed.Take(rest, *tag);
      } else {
        typed.Take(rest, 1);
        return true;
      }
    }
    return false;
  }
};

int CountTyped(std::u32string_view line) {
  TypedLine dry{line};
  float unused = 0;
  int count = 0;
  while (dry.TypeOne(unused)) ++count;
  return count;
}

TypeTextComponent& TypistOf(Text& label) {
  return label.node().GetOrAdd<TypeTextComponent>();
}

}  // namespace

void TypeTextComponent::Describe(Fields& fields) {
  fields("defaultSpeed", _defaultSpeed);
  fields("label", label);
  fields("linesTogether", linesTogether);
  fields.Operation("SkipTypeText", &TypeTextComponent::SkipTypeText);
}

void TypeTextComponent::Init() {
  if (!label) label = node().Get<Text>();
}

void TypeTextComponent::SetText(std::string_view text, float speed) {
  if (!node().activeInHierarchy()) return;
  Init();
  if (speed > 0) _defaultSpeed = speed;
  _finalText = _preText + ReplaceSpeed(text);
  std::u32string characters = ToCodePoints(text);  // `text` may be the label's own.
  label->text.clear();
  _typeTextRoutine.Stop();

  // One that ends at once has called the callback, which may have started the next text.
  const bool together = linesTogether && characters.find(U'\n') != std::u32string::npos;
  const RoutineHandle started =
      StartRoutine(together ? TypeLinesTogether(std::move(characters)) : TypeText(std::move(characters)));
  if (started.running()) _typeTextRoutine = started;
}

Routine TypeTextComponent::TypeText(std::u32string text) {
  TypedPart typed(_preText);
  float delay = _defaultSpeed;
  for (std::u32string_view rest = text; !rest.empty();) {
    if (const auto marked = TakeSpeedMarker(rest)) {
      delay = *marked;
    } else if (StartsWithBracketGroup(rest)) {
      typed.Take(rest, kBracketGroupLength);
      label->text = typed.Closed();
    } else if (const auto tag = Tag::At(rest)) {
      typed.Take(rest, *tag);
    } else {
      typed.Take(rest, 1);
      label->text = typed.Closed();
      co_await Seconds(delay);
    }
  }
  _typeTextRoutine = {};
  _onCompleteCallback();
}

/// Every line advances on each beat, the longest by one character and the others in proportion, so that all
/// of them are read as they come and end together.
Routine TypeTextComponent::TypeLinesTogether(std::u32string text) {
  std::vector<TypedLine> lines;
  for (std::u32string_view rest = text;;) {
    const std::size_t end = rest.find(U'\n');
    lines.push_back({rest.substr(0, end)});
    lines.back().length = CountTyped(lines.back().rest);
    if (end == std::u32string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  const int beats = std::ranges::max(lines, {}, &TypedLine::length).length;
  float delay = _defaultSpeed;
  for (int beat = 1; beat <= beats; ++beat) {
    std::string shown = _preText;
    for (TypedLine& line : lines) {
      const int due = (line.length * beat + beats - 1) / beats;
      while (line.shown < due && line.TypeOne(delay)) ++line.shown;
      shown += (&line == &lines.front() ? "" : "\n") + line.typed.Closed();
    }
    label->text = shown;
    co_await Seconds(delay);
  }
  _typeTextRoutine = {};
  _onCompleteCallback();
}

void TypeTextComponent::SkipTypeText() {
  Init();
  _typeTextRoutine.Stop();
  label->text = _finalText;
  _onCompleteCallback();
}

std::string TypeTextComponent::ReplaceSpeed(std::string_view text) {
  const std::u32string characters = ToCodePoints(text);
  std::u32string kept;
  for (std::u32string_view rest = characters; !rest.empty();) {
    if (TakeSpeedMarker(rest)) continue;
    kept += rest.front();
    rest.remove_prefix(1);
  }
  return FromCodePoints(kept);
}

namespace TypeTextComponentUtility {

void TypeText(Text& label, std::string_view text, std::string preText, float speed,
              TypeTextComponent::OnComplete onComplete) {
  TypeTextComponent& typist = TypistOf(label);
  typist.SetPreText(std::move(preText));
  typist.SetOnComplete(std::move(onComplete));
  typist.SetText(text, speed);
}

bool IsSkippable(Text& label) {
  return TypistOf(label).IsSkippable();
}

void SkipTypeText(Text& label) {
  TypistOf(label).SkipTypeText();
}

}  // namespace TypeTextComponentUtility
}  // namespace df
