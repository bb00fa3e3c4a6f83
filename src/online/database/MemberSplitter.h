#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace df {

/// Splits the text of a JSON object into its members as it arrives, without building any of them, so that
/// each can be read, or refused, on its own: one bad record then costs only itself. A member's text larger
/// than the bound is not kept, so that any amount of text can pass through in little memory.
class MemberSplitter {
 public:
  struct Member {
    /// Cut short, and `keyCut` set, when it is longer than kLongestKey.
    std::string key;
    /// Nothing when it was larger than the bound.
    std::optional<std::string> text;
    bool keyCut = false;
  };
  using OnMember = std::function<void(Member member)>;

  MemberSplitter(std::size_t largestMember, OnMember onMember);

  /// Throws an Error when the text is not an object; null counts as an empty one.
  void Feed(std::string_view text);
  /// Throws an Error when the text has ended before the object.
  void Finish() const;

 private:
  enum class Phase { Start, Null, BeforeKey, Key, AfterKey, Value, End };

  void Take(char c);
  void TakeValue(char c);
  /// One character of a key.
  void Keep(char c);
  void Emit();

  const std::size_t _largestMember;
  const OnMember _onMember;
  Phase _phase = Phase::Start;
  std::string _key;
  bool _keyCut = false;
  std::string _text;
  bool _tooLarge = false;
  int _depth = 0;
  bool _inString = false;
  bool _escaped = false;
};

/// Hands on the members of a whole object's text, as MemberSplitter does.
void ForEachMember(std::string_view text, std::size_t largestMember,
                   const MemberSplitter::OnMember& onMember);

}  // namespace df
