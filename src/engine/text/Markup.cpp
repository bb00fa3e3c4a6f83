/*
 * Turns text with tags into a flat list of characters, each carrying its own look. ReadMarkup
 * tries Tag::At at every position when rich text is on: a tag changes the list of open tags and is
 * skipped, and anything else is taken as one character. The look is worked out afresh from the
 * style and the open tags after each tag, so closing one brings back whatever lies beneath it.
 */
#include "engine/text/Markup.h"

#include <charconv>

#include "engine/base/TextCodec.h"
#include "engine/text/Utf8.h"

namespace df {
namespace {

// Bounds the search for '>', so that a stray '<' costs a short scan and not one of the whole text.
constexpr std::size_t kLongestTag = 24;

std::optional<float> ReadSize(std::string_view text) {
  float size = 0;
  const auto [end, error] = std::from_chars(text.begin(), text.end(), size, std::chars_format::fixed);
  // The whole text has to be a number: "30px" stops before the end and is refused. A negative size
  // becomes 0.
  if (error != std::errc() || end != text.end() || !std::isfinite(size)) return std::nullopt;
  return std::max(size, 0.f);
}

std::optional<Color> ReadColor(std::string_view text) {
  const bool hasDigits = text.size() == 4 || text.size() == 7 || text.size() == 9;
  if (!hasDigits || text[0] != '#' || text.find_first_not_of("0123456789abcdefABCDEF", 1) != text.npos) {
    return std::nullopt;
  }
  return FromText<Color>(text);
}

/// Takes what follows the name of an opening tag, such as "=30".
bool ReadValue(Tag& tag, std::string_view rest) {
  // Closing tags, b and i take no value, so "</size=30>" and "<b=1>" are not tags.
  if (tag.closes || tag.kind == Tag::Kind::b || tag.kind == Tag::Kind::i) return rest.empty();
  if (rest.empty()) return false;
  // The name was cut at the first '=', so that is the character dropped here.
  rest.remove_prefix(1);
  if (tag.kind == Tag::Kind::size) {
    const auto size = ReadSize(rest);
    tag.size = size.value_or(0);
    return size.has_value();
  }
  const auto color = ReadColor(rest);
  tag.color = color.value_or(Color());
  return color.has_value();
}

void Apply(const Tag& tag, std::vector<Tag>& open) {
  if (!tag.closes) return open.push_back(tag);
  // Searches from the back for the innermost open tag of that kind. In "<b><size=30></b>" the b
  // goes and the size stays open.
  const auto opener = std::ranges::find(open.rbegin(), open.rend(), tag.kind, &Tag::kind);
  if (opener != open.rend()) open.erase(std::next(opener).base());
}

StyledCharacter LookWithin(const std::vector<Tag>& open, const TextStyle& style) {
  StyledCharacter look{0, style.size, style.bold, style.italic, std::nullopt};
  // Runs from the outermost tag to the innermost, so the last size and colour win, while bold and
  // italic add to the style's own.
  for (const Tag& tag : open) {
    look.bold |= tag.kind == Tag::Kind::b;
    look.italic |= tag.kind == Tag::Kind::i;
    if (tag.kind == Tag::Kind::size) look.size = tag.size;
    if (tag.kind == Tag::Kind::color) look.color = tag.color;
  }
  return look;
}

}  // namespace

std::optional<Tag> Tag::At(std::u32string_view text) {
  if (!text.starts_with(U'<')) return std::nullopt;
  const std::size_t end = text.substr(0, kLongestTag).find(U'>');
  if (end == text.npos) return std::nullopt;

  // The '>' was found after the '<', so there is a second character to look at.
  const bool closes = text[1] == U'/';
  const std::size_t start = closes ? 2 : 1;
  const std::string inside = FromCodePoints(text.substr(start, end - start));
  const std::string_view name = std::string_view(inside).substr(0, inside.find('='));
  const auto kind = EnumFromName<Kind>(name);
  if (!kind) return std::nullopt;

  Tag tag{*kind, closes, end + 1, 0, {}};
  if (!ReadValue(tag, std::string_view(inside).substr(name.size()))) return std::nullopt;
  return tag;
}

std::vector<StyledCharacter> ReadMarkup(std::string_view text, const TextStyle& style) {
  const std::u32string characters = ToCodePoints(text);
  std::vector<StyledCharacter> styled;
  std::vector<Tag> open;
  StyledCharacter look = LookWithin(open, style);

  for (std::u32string_view rest = characters; !rest.empty();) {
    if (const auto tag = style.richText ? Tag::At(rest) : std::nullopt) {
      Apply(*tag, open);
      look = LookWithin(open, style);
      rest.remove_prefix(tag->length);
      continue;
    }
    look.character = rest.front() == U'\t' ? U' ' : rest.front();
    // Line breaks are kept for the layout to split on; other control characters vanish.
    if (look.character == U'\n' || !IsControl(look.character)) styled.push_back(look);
    rest.remove_prefix(1);
  }
  return styled;
}

}  // namespace df
