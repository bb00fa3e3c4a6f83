/*
 * Lets one notice at a time hold a shared turn, and writes a stored place onto a notice's
 * rectangle. A holder may take the turn again, and keeps others out while it is active and
 * enabled.
 */
#include "screens/widgets/NoticeTurns.h"

#include "engine/scene/Fields.h"

namespace df {

bool NoticeTurns::Take(const Component& notice) {
  // A notice switched off with its screen has given up its turn.
  if (_holder && _holder.get() != &notice && _holder->isActiveAndEnabled()) return false;
  if (Dimmed()) return false;
  _holder = &notice;
  return true;
}

void NoticeTurns::Give(const Component& notice) {
  // A late call from a notice that has already lost its turn leaves the present holder alone.
  if (_holder.get() == &notice) _holder = {};
}

bool NoticeTurns::LeavesInSight(const Bounds& box) {
  return std::ranges::none_of(_keptInSight(), [&](const Bounds& kept) { return kept.Overlaps(box); });
}

void NoticePlace::Describe(Fields& fields) {
  fields("anchor", anchor);
  fields("pivot", pivot);
  fields("position", position);
  fields("size", size);
}

void NoticePlace::ApplyTo(UiRect& rect) const {
  rect.SetAnchors(anchor.min, anchor.max);
  // With no fraction given, the pivot falls midway between the anchors: 0.2 and 0.6 give 0.4.
  rect.SetPivot(pivot.fraction.value_or((anchor.min + anchor.max) / 2.f));
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(position);
}

}  // namespace df
