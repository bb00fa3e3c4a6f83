#pragma once

#include <deque>
#include <vector>

#include "engine/base/Callback.h"
#include "engine/base/Time.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/UiRect.h"

namespace df {

/// The notices that come and go over the screen, an award or an item just found, take turns, and keep back
/// while the screen is dimmed (a dialogue, a tutorial page or a pause over the battle): each would otherwise
/// lie over the other, or bright over the dark.
class NoticeTurns {
 public:
  /// Whether `notice` may come on now; it holds the turn if so, until it gives it back.
  static bool Take(const Component& notice);
  static void Give(const Component& notice);
  /// Whoever dims the screen says so through `dimmed`; once its owner has gone the screen counts as clear.
  static void SetDimmer(Callback<bool()> dimmed) { _dimmed = std::move(dimmed); }
  /// A notice that is on must give way.
  static bool Dimmed() { return _dimmed(); }
  /// Whoever knows what the screen shows says what a notice must leave in sight, as boxes of the screen.
  static void SetKeptInSight(Callback<std::vector<Bounds>()> kept) { _keptInSight = std::move(kept); }
  /// Whether a notice may lie over that box of the screen.
  static bool LeavesInSight(const Bounds& box);

 private:
  static inline Handle<const Component> _holder;
  static inline Callback<bool()> _dimmed;
  static inline Callback<std::vector<Bounds>()> _keptInSight;
};

/// A place where a notice may stand, written as its rectangle would be.
struct NoticePlace {
  Anchors anchor;
  Spot pivot;
  Vec2 position{0};
  Vec2 size{0};

  void Describe(Fields& fields);
  void ApplyTo(UiRect& rect) const;
};

/// A notice that shows what it is given an item at a time, each in its turn (NoticeTurns). It stands in the
/// first of its places that leaves in sight what must stay in sight, and waits while none does. An item that
/// has to give way, to a dimmed screen or to what comes under it, comes again, whole, once there is room. The
/// notice stays active at no opacity between items, so that it can wait for its turn.
template <class Item>
class NoticeQueue : public Component {
 public:
  Handle<FadeGroup> canvasGroup;
  /// In order of preference. With none it keeps the place its template gives it.
  std::vector<NoticePlace> places;

  /// Once everything has moved for the frame.
  void LateUpdate() override { Pump(); }
  /// It shows an item, or has one waiting for its turn or for room.
  bool busy() const { return _showing || !_waiting.empty(); }

 protected:
  void Enqueue(Item item) {
    _waiting.push_back(std::move(item));
    node().SetActive(true);
    Pump();
  }
  /// Lays the item out and returns the sequence that brings it on and takes it off again.
  virtual Tween Present(const Item& item) = 0;

 private:
  void Pump() {
    if (_showing && (NoticeTurns::Dimmed() || !LeavesInSight())) {
      _sequence.Kill();
      canvasGroup->alpha = 0;
      _waiting.push_front(_shown);
      _comesAgainAt = Time::unscaledNow() + kMakesWayFor;
      Done();
    }
    if (_showing || _waiting.empty() || Time::unscaledNow() < _comesAgainAt || NoticeTurns::Dimmed() ||
        !TakePlace() || !NoticeTurns::Take(*this))
      return;
    _showing = true;
    _shown = _waiting.front();
    _waiting.pop_front();
    canvasGroup->alpha = 0;
    _sequence = Present(_shown).OnComplete(Owned([this] { Done(); }));
  }
  void Done() {
    _showing = false;
    NoticeTurns::Give(*this);
  }
  bool LeavesInSight() const { return NoticeTurns::LeavesInSight(Canvas::ScreenBounds(node())); }
  /// Moves the notice, unseen, to the first place where it would leave in sight what must be seen.
  bool TakePlace() {
    UiRect* rect = UiRect::Of(node());
    for (const NoticePlace& place : places) {
      if (!rect) break;
      place.ApplyTo(*rect);
      if (LeavesInSight()) return true;
    }
    return places.empty() && LeavesInSight();
  }

  /// Seconds for which a notice that has made way lets any other go first.
  static constexpr double kMakesWayFor = 0.5;

  bool _showing = false;
  double _comesAgainAt = 0;
  Item _shown{};
  std::deque<Item> _waiting;
  Tween _sequence;
};

}  // namespace df
