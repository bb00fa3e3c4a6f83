/*
 * Gives tints as compile-time constants, so they are ready before start-up code runs and can be
 * used inside other constants. Channels run red, green, blue and then an optional opacity, written
 * either as fractions from 0 to 1 or, through `FromBytes`, as bytes from 0 to 255. Two helpers
 * build white at a chosen opacity, one for each of those scales. The alias at the end lets code
 * within `df` write `Colors::white` without the longer namespace.
 */
#pragma once

#include <cstdint>

#include "engine/base/Math.h"

namespace df {

/// The named colours that texts, numbers and interface elements are tinted with.
namespace Pelmiran::Colors {

inline constexpr Color white{1, 1, 1};
inline constexpr Color yellow{1, 0.92156863f, 0.015686275f};
inline constexpr Color black{0, 0, 0};
// Invisible black, whereas `transparent` is invisible white. The difference shows in a linear
// fade: halfway from white to `clear` is (0.5, 0.5, 0.5, 0.5), which darkens on the way, while
// halfway to `transparent` is (1, 1, 1, 0.5).
inline constexpr Color clear{0, 0, 0, 0};
inline constexpr Color green{0, 1, 0};
inline constexpr Color blue{0, 0, 1};
inline constexpr Color cyan{0, 1, 1};
inline constexpr Color gray{0.5f, 0.5f, 0.5f};
inline constexpr Color grey{0.5f, 0.5f, 0.5f};
inline constexpr Color magenta{1, 0, 1};
inline constexpr Color red{1, 0, 0};
inline constexpr Color orange{1, 0.5f, 0};
// Equal to `cyan`, so the two cannot tell things apart on the screen.
inline constexpr Color skyblue{0, 1, 1};
inline constexpr Color purple{0.5f, 0, 1};
inline constexpr Color allChat = Color::FromBytes(196, 255, 249);
inline constexpr Color friendChat = Color::FromBytes(255, 204, 0);
inline constexpr Color guildChat = Color::FromBytes(135, 255, 76);
inline constexpr Color partyChat = Color::FromBytes(120, 110, 249);
inline constexpr Color whisperChat = Color::FromBytes(254, 96, 234);
// The number in these names is the byte in each channel, not a percentage: `gray50` is 50/255,
// about 0.2, and much darker than `gray`, while `gray128` nearly equals it.
inline constexpr Color gray50 = Color::FromBytes(50, 50, 50);
inline constexpr Color gray64 = Color::FromBytes(64, 64, 64);
inline constexpr Color gray96 = Color::FromBytes(96, 96, 96);
inline constexpr Color gray128 = Color::FromBytes(128, 128, 128);
inline constexpr Color gray160 = Color::FromBytes(160, 160, 160);
inline constexpr Color gray224 = Color::FromBytes(224, 224, 224);
inline constexpr Color normalBorder = Color::FromBytes(173, 173, 173);
inline constexpr Color questBorder = Color::FromBytes(173, 173, 0);
inline constexpr Color epicQuestBorder = Color::FromBytes(165, 55, 167);
inline constexpr Color transparent{1, 1, 1, 0};
inline constexpr Color halfTransparent{1, 1, 1, 0.5f};
inline constexpr Color availableLevel = Color::FromBytes(182, 145, 112);
inline constexpr Color limitedLevel = Color::FromBytes(255, 68, 102);
inline constexpr Color title{1, 0.81f, 0.254f};
inline constexpr Color half{0.5f, 0.5f, 0.5f, 0.5f};
inline constexpr Color questName{0.431f, 0.231f, 0.168f};
inline constexpr Color insuffcient = Color::FromBytes(255, 73, 73);
inline constexpr Color itemEffect = Color::FromBytes(254, 196, 0);
inline constexpr Color sayPositive = Color::FromBytes(50, 50, 255);
inline constexpr Color sayNegative = Color::FromBytes(255, 50, 50);
inline constexpr Color fire = Color::FromBytes(255, 153, 0);
inline constexpr Color ice = Color::FromBytes(120, 225, 255);
inline constexpr Color decreased = Color::FromBytes(146, 146, 146);
inline constexpr Color normalDamaged{1, 0, 0};
inline constexpr Color iceDamaged{0, 0.608f, 1};
inline constexpr Color fireDamaged{1, 0.494f, 0};
inline constexpr Color corrosionDamaged{0, 1, 0.251f};
inline constexpr Color virusDamaged{1, 0.459f, 0.816f};
inline constexpr Color poisonDamaged{0.561f, 0.271f, 1};
inline constexpr Color typeNormal{1, 0.357f, 0.29f};
inline constexpr Color typeArmour{1, 0.796f, 0.231f};
inline constexpr Color typeAndroid{0.322f, 0.706f, 1};
inline constexpr Color textHighlight{1, 0.55f, 0};
inline constexpr Color textAI{0.6f, 0.6f, 0.6f};
inline constexpr Color warningRed{0.6f, 0, 0};
// A plain array without a range check: valid indices are 0 to 2.
inline constexpr Color questColors[] = {Color::FromBytes(60, 80, 255), Color::FromBytes(170, 0, 255),
                                        Color::FromBytes(0, 195, 0)};

/// White with the given opacity.
constexpr Color Alpha(float v) {
  return white.WithAlpha(v);
}
// Takes a byte, so 128 gives an opacity of about 0.5. A fraction passed here by mistake is cut to
// a whole number: 0.5f becomes 0 and the result is invisible.
constexpr Color Alpha32(std::uint8_t v) {
  return Color::FromBytes(255, 255, 255, v);
}

}  // namespace Pelmiran::Colors

namespace Colors = Pelmiran::Colors;

}  // namespace df
