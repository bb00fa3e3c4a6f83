#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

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

}  // namespace df::Utility
