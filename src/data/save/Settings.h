#pragma once

namespace df {

/// The switches of the settings screen.
struct Settings {
  bool bgmOn = true;
  bool fxOn = true;
  /// The joystick stays in one place instead of appearing under the finger.
  bool fixController = false;
  bool vibrate = true;
  /// The joystick is hidden and the buttons are dimmed.
  bool invisibleController = false;

  bool operator==(const Settings&) const = default;
};

}  // namespace df
