#pragma once

#include "engine/input/Input.h"

namespace df {

/// The keyboard's way of tapping a dialogue or a tutorial page.
inline bool ContinueKeyPressed() {
  return Input::Pressed(Key::Space) || Input::Pressed(Key::Return);
}

}  // namespace df
