/*
 * Builds short display texts such as grouped amounts, Roman numerals, times and star ratings, and
 * offers plain text replacement. Functions that look at single characters work on code points, the
 * others on bytes.
 */
#include "core/utility/Formatting.h"

#include <fmt/format.h>

#include <array>

#include "core/utility/Unicode.h"
#include "engine/base/Math.h"
#include "engine/base/Random.h"

namespace df::Utility {
namespace {

// The position plus one is the value; both conversions below rely on this order.
constexpr std::array<std::string_view, 10> romanNumerals{"I",  "II",  "III",  "IV", "V",
                                                         "VI", "VII", "VIII", "IX", "X"};

bool IsKoreanOrLatinLetter(char32_t c) {
  // Covers whole Hangul syllables and single consonants, but not single vowels, which lie just
  // past the second range.
  constexpr std::pair<char32_t, char32_t> kRanges[] = {
      {U'가', U'힣'}, {U'ㄱ', U'ㅎ'}, {U'A', U'Z'}, {U'a', U'z'}};
  return std::ranges::any_of(kRanges, [c](auto range) { return c >= range.first && c <= range.second; });
}

}  // namespace

std::string ToMoneyNum(std::int64_t money) {
  std::string text = std::to_string(money);
  const int firstDigit = money < 0 ? 1 : 0;
  // Goes from the right so that earlier positions stay valid: -1234567 becomes "-1234,567", then
  // "-1,234,567". Stopping at the first digit keeps "-123" from turning into "-,123".
  for (auto at = std::ssize(text) - 3; at > firstDigit; at -= 3) text.insert(at, 1, ',');
  return text;
}

std::string ToRoman(int number) {
  // Numbers outside 1 to 10 give an empty text.
  return number >= 1 && number <= std::ssize(romanNumerals) ? std::string(romanNumerals[number - 1]) : "";
}

int RomanToInt(std::string_view text) {
  const auto found = std::ranges::find(romanNumerals, text);
  return found == romanNumerals.end() ? 0 : static_cast<int>(found - romanNumerals.begin()) + 1;
}

std::string ToSimpleTime(float seconds) {
  const int whole = TruncateToInt(seconds);
  // Seconds are cut, and minutes run on past an hour: 75.9 gives "01:15" and 3600 gives "60:00".
  return fmt::format("{:02}:{:02}", whole / 60, whole % 60);
}

std::string MakeStarString(int currentStar, int maxStar) {
  std::string stars;
  for (int i = 0; i < currentStar; ++i) stars += "★";
  // Adds nothing when `currentStar` exceeds `maxStar`; the filled stars are not capped, so 5 of 3
  // shows five.
  for (int i = currentStar; i < maxStar; ++i) stars += "☆";
  return stars;
}

std::string MakeColonString(std::string_view left, std::string_view right) {
  return fmt::format("{} : {}", left, right);
}

std::string ReplaceLanguage(int seed, std::string_view org, std::span<const std::string> alter) {
  if (alter.empty()) return std::string(org);
  RandomSource random(seed);
  std::string text;
  for (const char32_t c : ToCodePoints(org)) {
    // Only replaced letters draw a random number; spaces, digits and punctuation are copied and
    // leave the sequence where it was.
    text += IsKoreanOrLatinLetter(c) ? alter[random.Range(0, static_cast<int>(alter.size()))]
                                     : FromCodePoints({&c, 1});
  }
  return text;
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  // An empty pattern matches at every position, so the loop below would never end.
  if (from.empty()) return text;
  // The search resumes behind the inserted text, so replacing "a" with "aa" ends and does not
  // match its own output.
  for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

std::string RemoveQuotes(std::string text) {
  return ReplaceAll(std::move(text), "\"", "");
}

std::string RemoveExtension(const std::string& path) {
  const auto dot = path.rfind('.');
  return dot == std::string::npos ? path : ReplaceAll(path, path.substr(dot), "");
}

}  // namespace df::Utility
