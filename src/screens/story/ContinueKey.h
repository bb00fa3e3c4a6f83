#pragma once

#include "engine/input/Input.h"

namespace df {

/// The keyboard's way of tapping a dialogue or a tutorial page. A press that answers here is taken, so that
/// it does not also fire, talk or open whatever stands behind the panel once the panel has gone.
inline bool TakeContinueKey() {
  for (const Key key : {Key::Space, Key::Return}) {
    if (!Input::Pressed(key)) continue;
    Input::Take(key);
    return true;
  }
  return false;
}

/// The key that closed a panel is still down: what lay behind the panel waits for its release.
inline bool ContinueKeyStillDown() {
  return Input::Spent(Key::Space) || Input::Spent(Key::Return);
}

}  // namespace df
