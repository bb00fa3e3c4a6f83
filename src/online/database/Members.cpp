/*
 * Cuts the text of a JSON object into raw member texts one character at a time, so a piece may end
 * anywhere, even inside a key or an escape. Feed gives each character to Take, whose phase decides
 * what may come next; those of a value go on to TakeValue, which calls Emit at the value's end.
 * Finish has to follow the last piece, since an early end shows up only there.
 */
#include "online/database/Members.h"

#include "core/utility/Json.h"

namespace df {
namespace {

/// Keys name records; the database holds them to a few hundred bytes.
constexpr std::size_t kLongestKey = 4096;

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

Error NotAnObject() {
  return Error("the server's answer is not a collection");
}

}  // namespace

Members::Members(std::size_t largestMember, OnMember onMember)
    : _largestMember(largestMember), _onMember(std::move(onMember)) {}

// Members completed before the text goes wrong have already reached the callback when this throws.
void Members::Split(std::string_view text, std::size_t largestMember, const OnMember& onMember) {
  Members members(largestMember, onMember);
  members.Feed(text);
  members.Finish();
}

void Members::Feed(std::string_view text) {
  for (const char c : text) Take(c);
}

void Members::Finish() const {
  // Text that stops at "nul" is also in the Null phase, so the word itself is compared. Empty text
  // is still at Start and is refused.
  if (_phase != Phase::End && !(_phase == Phase::Null && _key == "null")) throw NotAnObject();
}

void Members::Take(char c) {
  switch (_phase) {
    case Phase::Start:
      if (IsSpace(c)) return;
      if (c == 'n') {
        _phase = Phase::Null;
        _key = "n";
        return;
      }
      if (c != '{') throw NotAnObject();
      _phase = Phase::BeforeKey;
      return;
    case Phase::Null:
      if (IsSpace(c)) return;
      _key += c;
      if (!std::string_view("null").starts_with(_key)) throw NotAnObject();
      return;
    case Phase::BeforeKey:
      if (IsSpace(c) || c == ',') return;
      if (c == '}') {
        _phase = Phase::End;
        return;
      }
      if (c != '"') throw NotAnObject();
      _key = "\"";
      _escaped = false;
      _phase = Phase::Key;
      return;
    case Phase::Key:
      _key += c;
      if (_key.size() > kLongestKey)
        throw Error("the server's answer holds a key longer than {} bytes", kLongestKey);
      if (std::exchange(_escaped, !_escaped && c == '\\')) return;
      if (c == '"') _phase = Phase::AfterKey;
      return;
    case Phase::AfterKey:
      if (IsSpace(c)) return;
      if (c != ':') throw NotAnObject();
      _text.clear();
      _tooLarge = false;
      _depth = 0;
      _inString = _escaped = false;
      _phase = Phase::Value;
      return;
    case Phase::Value:
      return TakeValue(c);
    case Phase::End:
      if (!IsSpace(c)) throw NotAnObject();
      return;
  }
}

// Finds the end of a value by depth alone and leaves its syntax unchecked. In {"a":[1,2],"b":3}
// the [ raises the depth to 1, so the comma after 1 is kept; ] lowers it to 0, and the next comma
// hands on [1,2].
void Members::TakeValue(char c) {
  if (_inString) {
    if (!std::exchange(_escaped, !_escaped && c == '\\') && c == '"') _inString = false;
  } else if (c == '"') {
    _inString = true;
  } else if (c == '{' || c == '[') {
    ++_depth;
  } else if ((c == '}' || c == ']') && _depth > 0) {
    --_depth;
  } else if (_depth == 0 && (c == ',' || c == '}')) {
    Emit();
    _phase = c == ',' ? Phase::BeforeKey : Phase::End;
    return;
  }
  // A value over the bound is still followed to its end, or the next key could not be found.
  if (_tooLarge || (_text.empty() && IsSpace(c))) return;
  _text += c;
  if (_text.size() > _largestMember) {
    _tooLarge = true;
    // The swap gives the memory back, which clear() need not do.
    std::string().swap(_text);
  }
}

void Members::Emit() {
  // A key that is not proper JSON text stays as it was written, so that it can still be named.
  const Json key = Json::parse(_key, nullptr, false);
  // AfterKey is reached only past the closing quote, so there are two quotes to cut off.
  Member member{key.is_string() ? key.get<std::string>() : _key.substr(1, _key.size() - 2)};
  if (!_tooLarge) member.text = std::move(_text);
  _text.clear();
  _onMember(std::move(member));
}

}  // namespace df
