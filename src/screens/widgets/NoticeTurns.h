#pragma once

#include <deque>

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

/// What one notice has still to show, an item at a time, each in its turn. An item that has to give way to a
/// dimmed screen comes again, whole, once the screen is clear.
template <class Item>
class NoticeQueue {
 public:
  void Add(Item item) { _waiting.push_back(std::move(item)); }

  /// Each frame and after each Add: `giveWay()` ends the item on show when the screen dims, and
  /// `show(item)` starts the next once `notice` has the turn.
  template <class GiveWay, class Show>
  void Pump(const Component& notice, GiveWay giveWay, Show show) {
    if (_showing && NoticeTurns::Dimmed()) {
      giveWay();
      _waiting.push_front(_shown);
      Done(notice);
    }
    if (_showing || _waiting.empty() || !NoticeTurns::Take(notice)) return;
    _showing = true;
    _shown = _waiting.front();
    _waiting.pop_front();
    show(_shown);
  }

  /// The item on show has gone.
  void Done(const Component& notice) {
    _showing = false;
    NoticeTurns::Give(notice);
  }

 private:
  bool _showing = false;
  Item _shown{};
  std::deque<Item> _waiting;
};

}  // namespace df
