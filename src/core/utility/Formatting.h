#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/base/Math.h"

namespace df::Utility {

/// "1,234,567"
std::string ToMoneyNum(std::int64_t money);
/// "I" to "X"; empty for any other number.
std::string ToRoman(int number);
/// 0 for anything but "I" to "X".
int RomanToInt(std::string_view text);
/// "02:05"
std::string ToSimpleTime(float seconds);
std::string MakeStarString(int currentStar, int maxStar);
std::string MakeColonString(std::string_view left, std::string_view right);

/// Gibberish in the shape of `org`: each Korean or Latin letter becomes an entry of `alter`, chosen by the
/// seed.
std::string ReplaceLanguage(int seed, std::string_view org, std::span<const std::string> alter);
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to);
std::string RemoveQuotes(std::string text);
std::string RemoveExtension(const std::string& path);

/// Red, green, blue and alpha.
using ColorBytes = std::array<std::uint8_t, 4>;

/// "#RRGGBB", for a colour tag.
std::string ToHex(Color color);
/// Whether the two are the same but for opacity.
bool CheckColor(Color a, Color b);
inline Color SetAlpha(Color color, float alpha) {
  return color.WithAlpha(alpha);
}
inline Color Alpha(Color color, float alpha) {
  return color.WithAlpha(alpha);
}
/// A packed colour is 0xAARRGGBB; higher bits are ignored.
Color ColorFrom(std::uint64_t packed);
std::uint32_t ToColor(const ColorBytes& color);
std::uint32_t ToColor(Color color);

}  // namespace df::Utility
