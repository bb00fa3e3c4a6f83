/*
 * Converts colours between float channels, bytes, hexadecimal text and packed integers; the float
 * forms all go through one conversion to bytes.
 */
#include "core/utility/ColorCodes.h"

#include <fmt/format.h>

namespace df::Utility {
namespace {

ColorBytes ToBytes(Color color) {
  const auto byte = [](float channel) {
    // Clamping keeps the value within a byte. The fraction is cut, not rounded: 0.5 gives 127, and
    // only a full 1 gives 255.
    return static_cast<std::uint8_t>(TruncateToInt(Clamp01(channel) * 255));
  };
  return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

}  // namespace

std::string ToHex(Color color) {
  const auto [r, g, b, a] = ToBytes(color);
  return fmt::format("#{:02X}{:02X}{:02X}", r, g, b);
}

bool CheckColor(Color a, Color b) {
  return Approximately(a.r, b.r) && Approximately(a.g, b.g) && Approximately(a.b, b.b);
}

Color ColorFrom(std::uint64_t packed) {
  const auto byte = [packed](int shift) { return static_cast<int>(packed >> shift & 0xff); };
  return Color::FromBytes(byte(16), byte(8), byte(0), byte(24));
}

std::uint32_t ToColor(const ColorBytes& color) {
  const auto [r, g, b, a] = color;
  // Alpha is widened to unsigned first, since as a promoted int a value of 128 or more would be
  // shifted into the sign bit.
  return std::uint32_t{a} << 24 | r << 16 | g << 8 | b;
}

std::uint32_t ToColor(Color color) {
  return ToColor(ToBytes(color));
}

}  // namespace df::Utility
