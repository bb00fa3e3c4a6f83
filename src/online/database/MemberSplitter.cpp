/*
 * Splits a JSON object into its members as its text arrives, holding one member at a time. Feed
 * passes each character to Take, which keeps its place in fields, so a piece may end anywhere,
 * even within an escape. Emit hands a member on once the comma or brace behind its value is seen.
 * Finish has to follow the last Feed, as nothing else notices an answer that was cut off; by then
 * the members before the cut have been handed on.
 */
#include "online/database/MemberSplitter.h"

#include "core/utility/Json.h"
#include "online/database/Backend.h"

namespace df {
namespace {

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

Error NotAnObject() {
  return Error("the server's answer is not a collection");
}

}  // namespace

MemberSplitter::MemberSplitter(std::size_t largestMember, OnMember onMember)
    : _largestMember(largestMember), _onMember(std::move(onMember)) {}

void ForEachMember(std::string_view text, std::size_t largestMember,
                   const MemberSplitter::OnMember& onMember) {
  MemberSplitter members(largestMember, onMember);
  members.Feed(text);
  members.Finish();
}

void MemberSplitter::Feed(std::string_view text) {
  for (const char c : text) Take(c);
}

void MemberSplitter::Finish() const {
  // A bare null counts as a collection without members. No character closes it, so only here does
  // "nul" turn out to be incomplete.
  if (_phase != Phase::End && !(_phase == Phase::Null && _key == "null")) throw NotAnObject();
}

void MemberSplitter::Take(char c) {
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
      // `_key` serves as scratch space here: "nu" is still a beginning of "null", "nx" is not.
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
      _keyCut = _escaped = false;
      _phase = Phase::Key;
      return;
    case Phase::Key:
      // A key longer than any the database makes costs its own record alone: it is cut short, and named.
      if (std::exchange(_escaped, !_escaped && c == '\\')) return Keep(c);
      // Escaped quotes were kept above, so this one ends the key.
      if (c == '"') {
        _key += c;
        _phase = Phase::AfterKey;
        return;
      }
      return Keep(c);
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

void MemberSplitter::TakeValue(char c) {
  if (_inString) {
    if (!std::exchange(_escaped, !_escaped && c == '\\') && c == '"') _inString = false;
  } else if (c == '"') {
    _inString = true;
  } else if (c == '{' || c == '[') {
    ++_depth;
  } else if ((c == '}' || c == ']') && _depth > 0) {
    --_depth;
  } else if (_depth == 0 && (c == ',' || c == '}')) {
    // At depth 0 the comma or brace belongs to the outer object and stays out of the text. In
    // {"a":{"b":1},"c":2} the first closing brace only lowers the depth from 1 to 0 and is kept;
    // the comma after it emits {"b":1}.
    Emit();
    _phase = c == ',' ? Phase::BeforeKey : Phase::End;
    return;
  }
  if (_tooLarge || (_text.empty() && IsSpace(c))) return;
  _text += c;
  if (_text.size() > _largestMember) {
    _tooLarge = true;
    // Swapping gives the memory back, which clear() need not do. The scan goes on without storing,
    // to find where the value ends.
    std::string().swap(_text);
  }
}

void MemberSplitter::Keep(char c) {
  // The opening quote counts too, so exactly `kLongestKey` bytes fit behind it, measured before
  // escapes are decoded.
  if (_key.size() <= kLongestKey) {
    _key += c;
  } else {
    _keyCut = true;
  }
}

void MemberSplitter::Emit() {
  // A key that is not proper JSON text stays as it was written, so that it can still be named.
  if (_keyCut) _key += '"';
  const Json key = Json::parse(_key, nullptr, false);
  Member member{key.is_string() ? key.get<std::string>() : _key.substr(1, _key.size() - 2)};
  if (member.key.size() > kLongestKey) {
    member.key.resize(kLongestKey);
    _keyCut = true;
  }
  member.keyCut = _keyCut;
  if (_keyCut) member.key += "…";
  // A value that was too large leaves `text` unset, so that the receiver can still name its key.
  if (!_tooLarge) member.text = std::move(_text);
  _text.clear();
  _onMember(std::move(member));
}

}  // namespace df
