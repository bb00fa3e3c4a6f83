#pragma once

#include "engine/scene/Component.h"

namespace df {

/// The notices that come and go over the screen, an award or an item just found, take turns, and keep back
/// while a dialogue, a tutorial page or a pause dims the battle: each would otherwise lie over the other, or
/// bright over the dark.
class NoticeTurns {
 public:
  /// Whether `notice` may come on now; it holds the turn if so, until it gives it back.
  static bool Take(const Component& notice);
  static void Give(const Component& notice);
  /// Something dims the battle, and a notice that is on must give way.
  static bool Dimmed();

 private:
  static inline Handle<const Component> _holder;
};

}  // namespace df
