#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/base/Math.h"

// Colours to and from their written and packed forms.
namespace df::Utility {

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
