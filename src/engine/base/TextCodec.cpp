/*
 * Converts values to text and back for the types instantiated below. Compound values are numbers
 * parted by white space: Split cuts them up, ReadNumber reads single numbers, and a mismatch ends
 * in Expected, which throws an Error quoting the text. Format writes the same layout that Parse
 * reads.
 */
#include "engine/base/TextCodec.h"

#include <charconv>
#include <optional>

#include "engine/base/Error.h"

namespace df {
namespace {

constexpr std::string_view kWhiteSpace = " \t\r\n\f\v";

[[noreturn]] void Expected(std::string_view what, std::string_view text) {
  throw Error("expected {}, found \"{}\"", what, text);
}

// Takes the whole text or nothing. `base` is passed on only for integers, as a radix.
template <class Number, class... Base>
std::optional<Number> ReadNumber(std::string_view text, Base... base) {
  Number number{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number, base...);
  // The end check refuses "12px", and "1.5" for an integer. from_chars accepts "inf" and "nan", so
  // those are refused here.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(number)) return std::nullopt;
  return number;
}

// The caller has checked for the leading '#'. Eight digits just fill the 32 bits.
Color ParseHexColor(std::string_view text) {
  const std::string_view digits = text.substr(1);
  const auto packed = ReadNumber<std::uint32_t>(digits, 16);
  // Both lambdas follow `packed` unchecked, so call them only after testing it.
  const auto byte = [&](int shift) { return static_cast<int>(*packed >> shift & 0xff); };
  // Multiplying by 0x11 doubles the digit: "#f80" gives 255, 136, 0, the same as "#ff8800".
  const auto nibble = [&](int shift) { return static_cast<int>(*packed >> shift & 0xf) * 0x11; };
  if (packed && digits.size() == 3) return Color::FromBytes(nibble(8), nibble(4), nibble(0));
  if (packed && digits.size() == 6) return Color::FromBytes(byte(16), byte(8), byte(0));
  if (packed && digits.size() == 8) return Color::FromBytes(byte(24), byte(16), byte(8), byte(0));
  Expected("a colour of 3, 6 or 8 hex digits", text);
}

}  // namespace

template <Plain T>
T TextCodec<T>::Parse(std::string_view text) {
  if constexpr (std::is_same_v<T, std::string>) {
    return std::string(text);
  } else if constexpr (std::is_same_v<T, bool>) {
    if (text != "true" && text != "false") Expected("true or false", text);
    return text == "true";
  } else if constexpr (std::is_arithmetic_v<T>) {
    if (const auto number = ReadNumber<T>(Trim(text))) return *number;
    Expected(std::is_integral_v<T> ? "a whole number" : "a number", text);
  } else if constexpr (std::is_same_v<T, Vec2>) {
    const auto n = ParseNumbers(text);
    if (n.size() != 1 && n.size() != 2) Expected("one or two numbers", text);
    // A single number fills both parts: "2" gives (2, 2).
    return {n.front(), n.back()};
  } else if constexpr (std::is_same_v<T, Vec3>) {
    const auto n = ParseNumbers(text);
    if (n.size() != 2 && n.size() != 3) Expected("two or three numbers", text);
    // Without a third number the depth is 0.
    return {n[0], n[1], n.size() == 3 ? n[2] : 0};
  } else {
    // What remains is Color: hex digits after '#', or numbers taken as they are, without clamping,
    // with opacity 1 when left out.
    if (text.starts_with('#')) return ParseHexColor(text);
    const auto n = ParseNumbers(text);
    if (n.size() != 3 && n.size() != 4) Expected("a colour", text);
    return {n[0], n[1], n[2], n.size() == 4 ? n[3] : 1};
  }
}

template <Plain T>
std::string TextCodec<T>::Format(const T& value) {
  if constexpr (std::is_same_v<T, Vec2>) {
    return fmt::format("{} {}", value.x, value.y);
  } else if constexpr (std::is_same_v<T, Vec3>) {
    return fmt::format("{} {} {}", value.x, value.y, value.z);
  } else if constexpr (std::is_same_v<T, Color>) {
    return fmt::format("{} {} {} {}", value.r, value.g, value.b, value.a);
  } else {
    // fmt writes bools as "true" and "false", and floats with just enough digits to read back as
    // the same value.
    return fmt::format("{}", value);
  }
}

// The template bodies are in this .cpp, so a further type that relies on them needs its own line
// here to link.
template struct TextCodec<bool>;
template struct TextCodec<int>;
template struct TextCodec<std::int64_t>;
template struct TextCodec<float>;
template struct TextCodec<double>;
template struct TextCodec<std::string>;
template struct TextCodec<Vec2>;
template struct TextCodec<Vec3>;
template struct TextCodec<Color>;

void ThrowUnknownName(std::string_view text, std::span<const std::string_view> names) {
  std::vector<std::string_view> known(names.begin(), names.end());
  // The names may include blanks, as the enum table has for values without a name.
  std::erase(known, "");
  Expected(fmt::format("one of {}", fmt::join(known, ", ")), text);
}

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(kWhiteSpace);
  if (first == std::string_view::npos) return {};
  // Some other character was found above, so the search from the back succeeds too.
  return text.substr(first, text.find_last_not_of(kWhiteSpace) - first + 1);
}

// The pieces are views into `text`, which must outlive them. Blank pieces are dropped: "a, ,b"
// split at commas gives "a" and "b".
std::vector<std::string_view> Split(std::string_view text, std::string_view separators) {
  std::vector<std::string_view> pieces;
  for (std::size_t start = 0; start < text.size();) {
    // With no separator left the search gives npos, which min cuts to the end of the text.
    const auto end = std::min(text.find_first_of(separators, start), text.size());
    if (const auto piece = Trim(text.substr(start, end - start)); !piece.empty()) pieces.push_back(piece);
    start = end + 1;
  }
  return pieces;
}

std::vector<float> ParseNumbers(std::string_view text) {
  std::vector<float> numbers;
  for (const auto piece : Split(text, kWhiteSpace)) numbers.push_back(FromText<float>(piece));
  return numbers;
}

}  // namespace df
