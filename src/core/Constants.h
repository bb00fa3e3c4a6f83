#pragma once

/// Program-wide constants.
namespace df::Constants {

/// Turns on the diagnostic log and the developer keys and menu. On only in the dev preset; tests may set it.
extern bool DEVELOPMENT_MODE;

/// Units and projectiles keep their side as a plain int.
namespace Team {
inline constexpr int None = 0;
inline constexpr int Player = 1;
inline constexpr int Enemy = 2;
}  // namespace Team

namespace Sound {
inline constexpr char Click[] = "se_click";
inline constexpr char PositiveFeedback[] = "se_feedback_positive";
inline constexpr char NegativeFeedback[] = "se_feedback_negative";
}  // namespace Sound

}  // namespace df::Constants
